#!/usr/bin/env bash
# Makes the game's sound effects and its background tune, assets/Audio/<Name>.mp3, from
# nothing but sox's synthesiser and the lame encoder. Runs are reproducible: sox runs in
# its repeatable mode (fixed noise seeds) and nothing else is random, so the same tool
# versions write the same files. The game's build does not need either tool.
#
# Everything is mono, 44.1 kHz, normalised to -3 dBFS so the encoder never clips, at
# 64 kbps. Sounds that the game loops (the snore, the footsteps, the tune) start and end
# on silence at an exact whole number of beats, so they repeat without a click.
#
# Usage: tools/make_sounds.sh [OUTPUT_DIR]   (default assets/Audio)

set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
OUT=${1:-assets/Audio}

# ---- tools --------------------------------------------------------------------------------
if ! command -v sox >/dev/null || ! command -v lame >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends sox lame libsox-fmt-mp3
fi

mkdir -p "$OUT"
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
SR=44100
calc() { awk "BEGIN { print $1 }"; }

# gen NAME EFFECTS...  synthesise a part (32-bit float, so mixing never clips on the way)
gen() {
  local name=$1
  shift
  sox -R -n -r $SR -c 1 -e floating-point -b 32 "$W/$name.wav" "$@"
}
# fx IN OUT EFFECTS...  run effects over a part
fx() {
  local in=$1 out=$2
  shift 2
  sox -R "$W/$in.wav" -e floating-point -b 32 "$W/$out.wav" "$@"
}
# at NAME SECONDS  delay a part, in place
at() {
  fx "$1" "$1.tmp" pad "$2"
  mv "$W/$1.tmp.wav" "$W/$1.wav"
}
# fit NAME SECONDS  pad or cut a part to an exact length, in place
fit() {
  # (quietly: sox notes that the padding was cut short, which is the point)
  sox -R -V1 "$W/$1.wav" -e floating-point -b 32 "$W/$1.tmp.wav" pad 0 "$2" trim 0 "$2"
  mv "$W/$1.tmp.wav" "$W/$1.wav"
}
# mix OUT PART:VOLUME...  sum parts (shorter ones run on in silence)
mix() {
  local out=$1
  shift
  local args=()
  # Parts are summed at under half their volume, leaving room; the level is set at the end.
  for part in "$@"; do args+=(-v "$(calc "${part##*:} * 0.4")" "$W/${part%%:*}.wav"); done
  if [ ${#args[@]} -eq 3 ]; then
    sox -R "${args[@]}" -e floating-point -b 32 "$W/$out.wav"
  else
    sox -R -m "${args[@]}" -e floating-point -b 32 "$W/$out.wav"
  fi
}
# join OUT PART...  one part after the other
join() {
  local out=$1
  shift
  local args=()
  for part in "$@"; do args+=("$W/$part.wav"); done
  sox -R "${args[@]}" -e floating-point -b 32 "$W/$out.wav"
}
# encode PART NAME  normalise, 16-bit, MP3 into the output folder
encode() {
  sox -R "$W/$1.wav" -b 16 -e signed-integer -D "$W/$1.s16.wav" norm -3
  lame --quiet --noreplaygain -m m -b 64 -q 2 "$W/$1.s16.wav" "$OUT/$2.mp3"
  echo "  $2.mp3"
}

echo "Making sounds in $OUT"

# ---- interface ----------------------------------------------------------------------------

# ui: a button click, a short wooden "tock"
gen ui_body synth 0.06 sine 1400:700 fade h 0.001 0.06 0.055
gen ui_tick synth 0.015 whitenoise gain -6 highpass 2500 fade h 0 0.015 0.014
mix ui ui_body:1 ui_tick:0.25
encode ui ui

# ---- chat (group chat and overtime levels) ------------------------------------------------

# Sound200301: a line from the boss arrives, a bubbly "bloop" and a soft bell
gen m_bloop synth 0.07 sine 500:1000 fade q 0.003 0.07 0.03
gen m_bell synth 0.35 sine 1319 fade h 0.002 0.35 0.33
gen m_bell2 synth 0.25 sine 2637 fade h 0.002 0.25 0.24
at m_bell 0.06
at m_bell2 0.06
mix Sound200301 m_bloop:0.8 m_bell:0.6 m_bell2:0.15
encode Sound200301 Sound200301

# Sound200303: the player's choice or sticker is sent, a swoosh and a pop
gen s_swoosh synth 0.12 pinknoise highpass 1500 lowpass 6000 fade t 0.08 0.12 0.04
gen s_pop synth 0.06 sine 700:1500 fade q 0.002 0.06 0.04
at s_pop 0.08
mix Sound200303 s_swoosh:0.35 s_pop:1
encode Sound200303 Sound200303

# Sound200304: the boss's weekend demand, two low pops and an ominous tritone "dun"
gen b_pop1 synth 0.07 sine 380:760 fade q 0.003 0.07 0.03
cp "$W/b_pop1.wav" "$W/b_pop2.wav"
at b_pop2 0.12
gen b_low1 synth 0.9 sawtooth 98 lowpass 900 fade h 0.005 0.9 0.8
gen b_low2 synth 0.9 sawtooth 138.6 lowpass 900 fade h 0.005 0.9 0.8
gen b_sub synth 0.9 sine 49 fade h 0.005 0.9 0.8
for p in b_low1 b_low2 b_sub; do at $p 0.26; done
mix Sound200304 b_pop1:0.7 b_pop2:0.7 b_low1:0.45 b_low2:0.35 b_sub:0.6
encode Sound200304 Sound200304

# ---- peeping level ------------------------------------------------------------------------

# Sound200203: the colleague turns round, a sharp gasp and a startled rising "?!"
gen g_air synth 0.32 pinknoise bandpass 1800 1400h fade t 0.26 0.32 0.05
gen g_voice synth 0.32 pinknoise bandpass 700 300h fade t 0.26 0.32 0.05
gen g_whistle synth 0.22 sine 600:1500 fade q 0.04 0.22 0.1
gen g_ping synth 0.35 sine 2093 fade h 0.001 0.35 0.33
at g_whistle 0.3
at g_ping 0.36
mix Sound200203 g_air:0.8 g_voice:0.5 g_whistle:0.35 g_ping:0.3
encode Sound200203 Sound200203

# Sound200204: caught (or a wrong answer), a dissonant stab falling away, with a thud
gen c_a synth 0.7 sawtooth 220 lowpass 2500 fade h 0.004 0.7 0.6
gen c_b synth 0.7 sawtooth 233.1 lowpass 2500 fade h 0.004 0.7 0.6
gen c_c synth 0.7 sawtooth 311.1 lowpass 2500 fade h 0.004 0.7 0.6
gen c_fall synth 0.55 sine 880:200 fade h 0.01 0.55 0.3
gen c_thud synth 0.25 sine 110:40 fade h 0.002 0.25 0.22
at c_fall 0.05
mix Sound200204 c_a:0.35 c_b:0.35 c_c:0.3 c_fall:0.4 c_thud:0.8
encode Sound200204 Sound200204

# Sound200101: shock (an animation's "zhenjing" event), a zip up, a low hit, a wobble
gen z_zip synth 0.15 sine 300:2400 fade q 0.005 0.15 0.02
gen z_hit synth 0.35 sine 85:45 fade h 0.002 0.35 0.3
gen z_wobble synth 0.6 sine 740 tremolo 18 70 fade h 0.005 0.6 0.5
gen z_wobble2 synth 0.6 sine 1480 tremolo 18 70 fade h 0.005 0.6 0.45
for p in z_hit z_wobble z_wobble2; do at $p 0.14; done
mix Sound200101 z_zip:0.5 z_hit:0.9 z_wobble:0.45 z_wobble2:0.12
encode Sound200101 Sound200101

# ---- carriage level -----------------------------------------------------------------------

# Sound200401: Vazurur snoring across the aisle; loops (3.0 s, silent at both ends)
gen sn_in synth 1.3 brownnoise lowpass 500 tremolo 28 85 fade q 0.6 1.3 0.5
gen sn_tone synth 1.3 sawtooth 85 lowpass 400 tremolo 28 90 fade q 0.6 1.3 0.5
gen sn_out synth 1.0 pinknoise bandpass 1200 800h fade q 0.2 1.0 0.7
at sn_out 1.6
mix sn sn_in:0.9 sn_tone:0.5 sn_out:0.25
fit sn 3.0
encode sn Sound200401

# Sound200402: the wake button, a snort and a springy "hup!"
gen w_snort synth 0.15 brownnoise lowpass 800 tremolo 40 90 fade q 0.01 0.15 0.06
gen w_hup synth 0.18 sine 300:900 fade q 0.005 0.18 0.08
gen w_hup2 synth 0.18 triangle 300:900 lowpass 3000 fade q 0.005 0.18 0.08
at w_hup 0.14
at w_hup2 0.14
mix Sound200402 w_snort:0.8 w_hup:0.6 w_hup2:0.3
encode Sound200402 Sound200402

# Sound200403: passenger 1's quick heel clicks; loops (4 steps, 2.0 s)
gen h_click synth 0.05 whitenoise gain -6 bandpass 3000 1500h fade h 0 0.05 0.045
gen h_knock synth 0.06 sine 900:400 fade h 0.001 0.06 0.055
mix h_step h_click:0.6 h_knock:0.8
fit h_step 0.5
fx h_step h_step2 vol 0.8
join Sound200403 h_step h_step2 h_step h_step2
encode Sound200403 Sound200403

# Sound200405: passengers 2 and 3, heavier shuffling steps; loops (4 steps, 2.4 s)
gen t_thump synth 0.12 sine 120:55 fade h 0.002 0.12 0.1
gen t_scuff synth 0.14 brownnoise lowpass 1500 fade t 0.01 0.14 0.12
mix t_step t_thump:0.9 t_scuff:0.5
fit t_step 0.6
fx t_step t_step2 vol 0.8
join Sound200405 t_step t_step2 t_step t_step2
encode Sound200405 Sound200405

# trip NAME WHOA_FROM WHOA_TO THUD_FROM: a passenger trips over Vazurur: "whoa", a whoosh,
# a thud and a little clatter
trip() {
  local name=$1 from=$2 to=$3 thud=$4
  gen tr_whoa synth 0.45 sawtooth "$from:$to" bandpass 750 600h lowpass 2500 fade q 0.03 0.45 0.15
  gen tr_whoosh synth 0.25 pinknoise bandpass 900 700h fade t 0.15 0.25 0.08
  gen tr_thud synth 0.35 sine "$thud:38" fade h 0.002 0.35 0.32
  gen tr_crash synth 0.25 brownnoise lowpass 900 fade h 0.002 0.25 0.22
  gen tr_bits1 synth 0.2 pluck 2093 fade 0 0.2 0.1
  gen tr_bits2 synth 0.2 pluck 1568 fade 0 0.2 0.1
  at tr_whoosh 0.3
  at tr_thud 0.5
  at tr_crash 0.5
  at tr_bits1 0.6
  at tr_bits2 0.68
  mix "$name" tr_whoa:0.6 tr_whoosh:0.4 tr_thud:1 tr_crash:0.5 tr_bits1:0.12 tr_bits2:0.1
  encode "$name" "$name"
}
trip Sound200404 420 260 130
trip Sound200406 300 190 115
trip Sound200408 220 140 100

# Sound200409: a passenger reaches the far end, a two-note chime
gen gl_1 synth 0.5 pluck 784 fade 0 0.5 0.3
gen gl_2 synth 0.6 pluck 1047 fade 0 0.6 0.4
gen gl_spark synth 0.3 sine 3136 fade h 0.001 0.3 0.28
at gl_2 0.1
at gl_spark 0.1
mix Sound200409 gl_1:0.7 gl_2:0.8 gl_spark:0.12
encode Sound200409 Sound200409

# Sound200410: the last ten seconds, one tick a second with a beep on the last three
gen ck_noise synth 0.03 whitenoise gain -6 highpass 2500 fade h 0 0.03 0.028
gen ck_tick synth 0.04 sine 2000 fade h 0.0005 0.04 0.038
gen ck_tock synth 0.04 sine 1500 fade h 0.0005 0.04 0.038
gen ck_beep synth 0.12 square 1000 lowpass 4000 fade h 0.002 0.12 0.05
mix ck_t ck_noise:0.4 ck_tick:0.8
mix ck_k ck_noise:0.4 ck_tock:0.8
mix ck_b ck_noise:0.4 ck_tick:0.8 ck_beep:0.35
fit ck_t 1.0
fit ck_k 1.0
fit ck_b 1.0
fx ck_b ck_last trim 0 0.3
join Sound200410 ck_t ck_k ck_t ck_k ck_t ck_k ck_t ck_b ck_b ck_last
encode Sound200410 Sound200410

# ---- level ends and result screens --------------------------------------------------------

# Sound200411: the success tips, a rising major arpeggio that rings on
parts=()
t=0
for f in 523.3 659.3 784 1046.5; do
  gen ok_$f synth 1.0 pluck $f fade 0 1.0 0.6
  at ok_$f $t
  parts+=(ok_$f:0.5)
  t=$(calc "$t + 0.09")
done
gen ok_bass synth 0.9 triangle 261.6 fade h 0.01 0.9 0.7
at ok_bass 0.27
mix Sound200411 "${parts[@]}" ok_bass:0.35
encode Sound200411 Sound200411

# Sound200412: the failure tips, a deflating "womp womp"
gen f_1 synth 0.3 sawtooth 196:185 lowpass 1200 fade q 0.03 0.3 0.1
gen f_2 synth 0.65 sawtooth 175:147 lowpass 1100 tremolo 6 35 fade q 0.03 0.65 0.35
at f_2 0.32
mix Sound200412 f_1:0.6 f_2:0.6
encode Sound200412 Sound200412

# Sound200413: the success screen, a brass fanfare with a cymbal and sparkles
brass() { # NAME FREQ LENGTH DELAY
  gen "$1" synth "$3" sawtooth "$2" lowpass 2800 fade q 0.02 "$3" "$(calc "$3 * 0.4")"
  at "$1" "$4"
}
brass fa_1 392 0.14 0
brass fa_2 392 0.14 0.16
brass fa_3 392 0.14 0.32
brass fa_4 523.3 1.1 0.48
brass fa_5 659.3 1.1 0.48
brass fa_6 784 1.1 0.48
gen fa_cym synth 1.3 whitenoise gain -6 highpass 5000 fade h 0.005 1.3 1.2
at fa_cym 0.48
gen fa_sp1 synth 0.3 pluck 2093 fade 0 0.3 0.2
gen fa_sp2 synth 0.3 pluck 2637 fade 0 0.3 0.2
gen fa_sp3 synth 0.4 pluck 3136 fade 0 0.4 0.3
at fa_sp1 0.6
at fa_sp2 0.7
at fa_sp3 0.8
mix Sound200413 fa_1:0.4 fa_2:0.4 fa_3:0.4 fa_4:0.35 fa_5:0.3 fa_6:0.25 fa_cym:0.12 \
  fa_sp1:0.2 fa_sp2:0.2 fa_sp3:0.2
encode Sound200413 Sound200413

# Sound200414: the failure screen, a sad trombone: wah, wah, wah, waaah
tb() { # NAME FROM TO LENGTH DELAY [wobble]
  local extra=()
  [ $# -ge 6 ] && extra=(tremolo 5 45)
  gen "$1" synth "$4" sawtooth "$2:$3" lowpass 950 "${extra[@]}" fade q 0.04 "$4" 0.12
  at "$1" "$5"
}
tb tr_1 293.7 290 0.34 0
tb tr_2 277.2 274 0.34 0.36
tb tr_3 261.6 258 0.34 0.72
tb tr_4 246.9 238 1.1 1.08 wobble
mix Sound200414 tr_1:0.5 tr_2:0.5 tr_3:0.5 tr_4:0.5
encode Sound200414 Sound200414

# ---- clue level ---------------------------------------------------------------------------

# Sound200415: a right answer, a bright "ding-ding"
bell() { # NAME FREQ DELAY
  gen "$1_a" synth 0.7 pluck "$2" fade 0 0.7 0.5
  gen "$1_b" synth 0.7 sine "$2" fade l 0.002 0.7 0.68
  gen "$1_c" synth 0.4 sine "$(calc "$2 * 2.76")" fade l 0.002 0.4 0.38
  mix "$1" "$1_a:0.5" "$1_b:0.5" "$1_c:0.12"
  at "$1" "$3"
}
bell rt_1 1318.5 0
bell rt_2 1975.5 0.12
mix Sound200415 rt_1:0.8 rt_2:0.8
encode Sound200415 Sound200415

# Sound200416: a wrong answer, a double buzz
gen wr_buzz synth 0.16 square 140 lowpass 1800 fade h 0.004 0.16 0.03
gen wr_buzz2 synth 0.16 square 147 lowpass 1800 fade h 0.004 0.16 0.03
mix wr_one wr_buzz:0.5 wr_buzz2:0.5
fit wr_one 0.22
join Sound200416 wr_one wr_one
encode Sound200416 Sound200416

# ---- BGM1: the map's tune -----------------------------------------------------------------
# 120 beats a minute, 16 bars of 4/4: 32 s exactly. Every part is a chain of eighth-note
# slots (11025 samples each), and every note fades to silence inside its slot, so the
# tune can repeat from its end straight into its beginning.

EIGHTH=0.25
# note VOICE NOTE EIGHTHS  one slot file per distinct note, length and voice; echoes its name
note() {
  local voice=$1 n=$2 len=$3
  local name="bgm_${voice}_${n//#/s}_$len"
  name=${name//+/_}
  if [ ! -f "$W/$name.wav" ]; then
    local d
    d=$(calc "$len * $EIGHTH")
    case $voice in
      rest) gen "$name" trim 0 "$d" ;;
      lead)
        gen "${name}_p" synth "$d" pluck "$n" fade 0.002 "$d" 0.04
        gen "${name}_s" synth "$d" triangle "$n" fade l 0.004 "$d" "$(calc "$d - 0.01")"
        mix "$name" "${name}_p:0.8" "${name}_s:0.35"
        ;;
      bass)
        gen "${name}_p" synth "$d" pluck "$n" lowpass 1500 fade 0.003 "$d" 0.06
        gen "${name}_s" synth "$d" sine "$n" fade h 0.004 "$d" "$(calc "$d - 0.02")"
        mix "$name" "${name}_p:0.8" "${name}_s:0.5"
        ;;
      chord) # n is a chord name; three plucked notes
        local a b c
        case $n in
          C) a=E4 b=G4 c=C5 ;;
          Am) a=E4 b=A4 c=C5 ;;
          F) a=F4 b=A4 c=C5 ;;
          G) a=D4 b=G4 c=B4 ;;
          Em) a=E4 b=G4 c=B4 ;;
        esac
        gen "$name" synth "$d" pluck "$a" pluck mix "$b" pluck mix "$c" highpass 200 fade 0.002 "$d" 0.08
        ;;
      drum) # n is kick+hat (KH), snare+hat (SH), hat (H) or snare (S)
        gen "${name}_k" synth 0.12 sine 160:45 fade h 0.001 0.12 0.11
        gen "${name}_s" synth 0.15 whitenoise gain -6 highpass 900 lowpass 7000 fade h 0.001 0.15 0.14
        gen "${name}_t" synth 0.08 triangle 190 fade h 0.001 0.08 0.07
        gen "${name}_h" synth 0.04 whitenoise gain -6 highpass 7000 fade h 0.0005 0.04 0.035
        case $n in
          KH) mix "$name" "${name}_k:1" "${name}_h:0.25" ;;
          SH) mix "$name" "${name}_s:0.45" "${name}_t:0.35" "${name}_h:0.25" ;;
          S) mix "$name" "${name}_s:0.4" "${name}_t:0.3" ;;
          H) mix "$name" "${name}_h:0.25" ;;
        esac
        ;;
    esac
    fit "$name" "$d"
  fi
  echo "$name"
}
# voice VOICE OUT TOKENS...  a part from NOTE:EIGHTHS tokens ("r" rests)
voice() {
  local v=$1 out=$2
  shift 2
  local slots=()
  for tok in "$@"; do
    local n=${tok%%:*} len=${tok##*:}
    if [ "$n" = r ]; then slots+=("$(note rest r "$len")"); else slots+=("$(note "$v" "$n" "$len")"); fi
  done
  join "$out" "${slots[@]}"
}

# Melody: A section (C Am F G | C Am F-G C), then B (F G Em Am | F G C-Am G).
MELODY=(
  G5:1 E5:1 G5:1 C6:2 B5:1 A5:1 G5:1
  A5:1 C6:1 A5:1 E5:2 r:1 E5:1 G5:1
  F5:2 A5:1 C6:1 A5:1 F5:1 A5:1 C6:1
  B5:2 D6:1 B5:1 G5:3 r:1
  E5:1 G5:1 C6:1 G5:1 E6:2 D6:1 C6:1
  A5:1 E5:1 A5:1 C6:1 B5:2 A5:2
  A5:1 F5:1 A5:1 C6:1 D6:1 B5:1 G5:1 B5:1
  C6:3 G5:1 E5:2 r:2
  C6:1 A5:1 F5:1 A5:1 C6:2 D6:1 C6:1
  B5:1 G5:1 D5:1 G5:1 B5:2 r:1 B5:1
  G5:1 E5:1 B4:1 E5:1 G5:2 A5:1 B5:1
  C6:2 B5:1 A5:1 E5:3 r:1
  A5:1 C6:1 F6:2 E6:1 D6:1 C6:1 A5:1
  B5:1 D6:1 G6:2 F6:1 E6:1 D6:1 B5:1
  C6:2 G5:1 E5:1 A5:2 C6:1 E6:1
  D6:2 B5:1 G5:1 A5:1 B5:1 D6:2
)
CHORDS=(C Am F G C Am F/G C F G Em Am F G C/Am G)

bass=()
comp=()
drums=()
for i in "${!CHORDS[@]}"; do
  bar=${CHORDS[$i]}
  halves=("${bar%/*}" "${bar#*/}")
  [ "$bar" = "${bar%/*}" ] && halves=("$bar")
  for ch in "${halves[@]}"; do
    case $ch in
      C) r=C3 o=C4 f=G2 ;;
      Am) r=A2 o=A3 f=E3 ;;
      F) r=F2 o=F3 f=C3 ;;
      G) r=G2 o=G3 f=D3 ;;
      Em) r=E2 o=E3 f=B2 ;;
    esac
    if [ ${#halves[@]} -eq 1 ]; then
      bass+=("$r:2" "$o:2" "$f:2" "$o:2")
      comp+=(r:1 "$ch:1" r:1 "$ch:1" r:1 "$ch:1" r:1 "$ch:1")
    else
      bass+=("$r:2" "$o:2")
      comp+=(r:1 "$ch:1" r:1 "$ch:1")
    fi
  done
  if [ $(((i + 1) % 8)) -eq 0 ]; then
    drums+=(KH:1 H:1 SH:1 H:1 S:1 S:1 S:1 S:1)  # a fill into the next section
  else
    drums+=(KH:1 H:1 SH:1 H:1 KH:1 H:1 SH:1 H:1)
  fi
done

voice lead bgm_melody "${MELODY[@]}"
voice bass bgm_bass "${bass[@]}"
voice chord bgm_comp "${comp[@]}"
voice drum bgm_drums "${drums[@]}"
mix BGM1 bgm_melody:0.55 bgm_bass:0.5 bgm_comp:0.22 bgm_drums:0.45
encode BGM1 BGM1

echo "Done."
