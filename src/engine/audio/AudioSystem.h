#pragma once
// AudioSystem: the one audio output: SDL's audio device, fed by our Mixer from its
// callback, with MP3s decoded by libmpg123. The device opens on first use (the first clip
// loaded); headless runs use SDL's dummy driver. Each AudioSource owns one mixer channel
// for its whole life, and the mixer grows its channel count as sources are made, so the
// number of sources is never capped by the mixer.
//
// A failure to open the output is logged once and leaves the game silent: clips then do
// not load and sources never play.
//
// While the player is away (SetSuspended) every source that was playing is held where it
// is, one by one: a held source is silent but still counts as playing, so nothing that
// waits for a sound to end takes it for finished. Pausing the whole mixer instead would
// make every sound look ended.

#include <string>
#include <vector>

#include "engine/foundation/Math.h"

namespace vz {

class AudioSource;
class Mixer;

class AudioSystem {
 public:
  /// Output sample rate, channel count and sample size asked of the device.
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  /// Opens the output if that has not been tried yet. True when the output is open.
  static bool EnsureOpen();
  static bool IsOpen();
  /// True when playback follows game time rather than the device: headless runs (and no
  /// application at all), where frames run faster than the dummy device plays.
  static bool UsesGameClock();
  /// Name of the driver in use ("dummy" headless), "" before opening or after a failure.
  static const std::string& DriverName();
  /// Sample rate and channel count the device was opened with (0 while closed).
  static int Frequency();
  static int Channels();

  /// A mixer channel of its own for a new source; channels are reused once released.
  static int AcquireChannel();
  /// Stops the channel and makes it available again.
  static void ReleaseChannel(int channel);
  /// Channels held by live sources.
  static int ChannelsInUse();

  /// Where the listener stands, in world units, for sources that play at a position.
  static Vec3 ListenerPosition();
  static void SetListenerPosition(Vec3 position);

  /// Holds (true) or lets go (false) every playing source, for the player switching away
  /// and back. A source started while held waits silent, at its beginning, until the hold
  /// ends. Letting go resumes exactly the sources the hold caught or started; sources the
  /// game paused itself stay paused.
  static void SetSuspended(bool suspended);
  static bool IsSuspended();

  /// The live sources, in the order they were made (AudioSource's own bookkeeping).
  static void AddSource(AudioSource* source);
  static void RemoveSource(AudioSource* source);
  static const std::vector<AudioSource*>& Sources();
  /// The source that last started a streamed clip on the mixer's one stream, or null.
  static AudioSource* StreamOwner();
  static void SetStreamOwner(AudioSource* source);

  /// The mixer behind the open output, null while it is closed.
  static Mixer* GetMixer();

  /// Whether the decoder library has been opened (it is, with the output).
  static bool LibraryOpened();
  /// Names another decoder library file to open (a test's missing one); only before the
  /// output is first opened.
  static void UseLibraryFileForTests(const char* file);

  /// Closes the output (at process exit).
  static void Shutdown();
  /// Restores the listener and ends a hold. The device stays open across tests.
  static void ResetForTests();
};

}  // namespace vz
