/*
 * Builds skeleton data from JSON and finds things in it by name. SkeletonDataReader fills a
 * SkeletonData section by section, turning names into indices as it goes, so each section can
 * refer only to what was read before it. Its methods return an empty string on success and
 * otherwise a message naming the place, which is passed up unchanged until FromJson puts the file
 * name in front and drops the half-filled object. LoadCached keeps loaded data by address and
 * shares it, while the AssetLoader path reads a fresh object on each call. Sorted keys and parents
 * before children are established here, and posing and playback depend on both.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/foundation/JsonRead.h"
#include "engine/foundation/Log.h"

namespace vz {

using json = nlohmann::json;

// Reads one file; each failure names the member it is about.
class SkeletonDataReader {
  using Fields = std::initializer_list<std::pair<const char*, float*>>;

 public:
  // Keeps a reference, so the data must outlive the reader. After a failed Read the data is left
  // partly filled and is of no use.
  explicit SkeletonDataReader(SkeletonData& d) : d_(d) {}

  std::string Read(const json& root) {
    if (!root.is_object()) return "the file is not a JSON object";
    std::string images;
    if (auto s = root.find("skeleton"); s != root.end()) {
      if (!s->is_object()) return "skeleton: expects an object";
      if (auto e = Str(*s, "name", d_.name, "skeleton.name"); !e.empty()) return e;
      if (auto e = Str(*s, "images", images, "skeleton.images"); !e.empty()) return e;
    }
    if (auto e = Num(root, "defaultMix", d_.defaultMix, "defaultMix"); !e.empty()) return e;
    // The order of these calls matters: slots look up bones, attachments look up slots, animations
    // look up all three and the declared events, and mixes look up animations.
    if (auto e = Bones(root); !e.empty()) return e;
    if (auto e = Slots(root); !e.empty()) return e;
    if (auto e = Attachments(root, images); !e.empty()) return e;
    if (auto e = Events(root); !e.empty()) return e;
    if (auto e = Animations(root); !e.empty()) return e;
    return Mixes(root);
  }

 private:
  // Values are read by the rules every JSON document of the game shares.
  static std::string Num(const json& o, const char* key, float& out, const std::string& where) {
    return JsonRead::Member(o, key, out, where);
  }
  static std::string Str(const json& o, const char* key, std::string& out, const std::string& where) {
    return JsonRead::Member(o, key, out, where);
  }
  // A missing key is no error and leaves `out` empty, which Skeleton reads as the picture's own
  // size or, for the pivot, the middle of the drawn size.
  static std::string Pair(const json& o, const char* key, std::optional<Vec2>& out, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return {};
    float v[2];
    if (auto e = JsonRead::Floats(*it, v, 2, "[x, y]"); !e.empty()) return where + ": " + e;
    out = Vec2{v[0], v[1]};
    return {};
  }
  // A list of triangles, each [x, y, x, y, x, y].
  static std::string Triangles(const json& list, std::vector<Vec2>& out, const std::string& where) {
    if (!list.is_array() || list.empty()) return where + ": expects a list of triangles";
    for (size_t i = 0; i < list.size(); ++i) {
      float v[6];
      if (auto e = JsonRead::Floats(list[i], v, 6, "[x, y, x, y, x, y]"); !e.empty())
        return where + "[" + std::to_string(i) + "]: " + e;
      // The corners go into one flat list, three per triangle, so two triangles give six points
      // and the count stays a multiple of 3.
      for (int k = 0; k < 6; k += 2) out.push_back({v[k], v[k + 1]});
    }
    return {};
  }
  // Pieces of a picture, each [x, y, rotation, left, top, width, height].
  static std::string Pieces(const json& list, std::vector<SkeletonAttachmentData::Piece>& out,
                            const std::string& where) {
    if (!list.is_array() || list.empty()) return where + ": expects a list of pieces";
    for (size_t i = 0; i < list.size(); ++i) {
      float v[7];
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (auto e = JsonRead::Floats(list[i], v, 7, "[x, y, rotation, left, top, width, height]"); !e.empty())
        return at + ": " + e;
      // Width and height must be above 0, and left and top at least 0. The right and bottom edges
      // are not compared with the picture, whose size is not known here.
      if (!(v[5] > 0 && v[6] > 0) || v[3] < 0 || v[4] < 0) return at + ": expects a rectangle inside the picture";
      out.push_back({{v[0], v[1]}, v[2], v[3], v[4], v[5], v[6]});
    }
    return {};
  }
  static std::string ColorOf(const json& o, const char* key, Color& out, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return {};
    // A value that is not a string becomes nullopt too, so a wrong type and a malformed colour end
    // in the same message.
    std::optional<Color> c = it->is_string() ? Color::Parse(it->get<std::string>()) : std::nullopt;
    if (!c) return where + ": expects a colour \"#rrggbb[aa]\"";
    out = *c;
    return {};
  }

  std::string Bones(const json& root) {
    auto it = root.find("bones");
    if (it == root.end()) return {};
    if (!it->is_array()) return "bones: expects a list";
    for (size_t i = 0; i < it->size(); ++i) {
      const json& b = (*it)[i];
      std::string where = "bones[" + std::to_string(i) + "]";
      if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return where + ": expects {\"name\": ...}";
      SkeletonBoneData bone;
      bone.name = b["name"].get<std::string>();
      where = "bones." + bone.name;
      // Bones are referred to by name and FindBone returns the first match, so a second bone of
      // that name could never be reached.
      if (d_.FindBone(bone.name) >= 0) return where + ": a second bone of that name";
      std::string parent;
      if (auto e = Str(b, "parent", parent, where + ".parent"); !e.empty()) return e;
      if (!parent.empty()) {
        // Only the bones already stored are searched, so a parent listed later, or the bone
        // itself, is not found. This gives the parents-first order that UpdateWorldTransform needs
        // for its single pass, and it rules out cycles.
        bone.parent = d_.FindBone(parent);
        if (bone.parent < 0) return where + ".parent: no bone '" + parent + "' before it";
      }
      // `p` refers into `bone`, so the fields must be read before the bone is moved into the list.
      SkeletonBonePose& p = bone.setup;
      for (auto [key, field] :
           Fields{{"x", &p.x}, {"y", &p.y}, {"rotation", &p.rotation}, {"scaleX", &p.scaleX}, {"scaleY", &p.scaleY}})
        if (auto e = Num(b, key, *field, where + "." + key); !e.empty()) return e;
      d_.bones.push_back(std::move(bone));
    }
    return {};
  }

  std::string Slots(const json& root) {
    auto it = root.find("slots");
    if (it == root.end()) return {};
    if (!it->is_array()) return "slots: expects a list";
    for (size_t i = 0; i < it->size(); ++i) {
      const json& s = (*it)[i];
      std::string where = "slots[" + std::to_string(i) + "]";
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return where + ": expects {\"name\": ...}";
      SkeletonSlotData slot;
      slot.name = s["name"].get<std::string>();
      where = "slots." + slot.name;
      if (d_.FindSlot(slot.name) >= 0) return where + ": a second slot of that name";
      std::string bone;
      if (auto e = Str(s, "bone", bone, where + ".bone"); !e.empty()) return e;
      // Bones are complete by now, so their order in the file does not matter to slots. Each slot
      // must name an existing bone, because AttachmentWorld uses this index unchecked.
      slot.bone = d_.FindBone(bone);
      if (slot.bone < 0) return where + ".bone: no bone '" + bone + "'";
      if (auto e = ColorOf(s, "color", slot.color, where + ".color"); !e.empty()) return e;
      std::string attachment;
      if (auto e = Str(s, "attachment", attachment, where + ".attachment"); !e.empty()) return e;
      // The attachments are not read yet, so only the name is kept, one per slot and in slot
      // order, for Attachments to resolve. An empty name means that the slot starts out showing
      // nothing.
      setupNames_.push_back(attachment);
      d_.slots.push_back(std::move(slot));
    }
    return {};
  }

  std::string Attachments(const json& root, const std::string& images) {
    if (auto it = root.find("attachments"); it != root.end()) {
      if (!it->is_object()) return "attachments: expects an object of slots";
      // The library's default object type iterates in key order, so a slot's attachment indices
      // follow the sorted names and not the order in the file. Other code should take indices from
      // FindAttachment.
      for (auto& [slotName, list] : it->items()) {
        std::string where = "attachments." + slotName;
        int slot = d_.FindSlot(slotName);
        if (slot < 0) return where + ": no slot '" + slotName + "'";
        if (!list.is_object()) return where + ": expects an object of attachments";
        for (auto& [name, a] : list.items()) {
          std::string at = where + "." + name;
          SkeletonAttachmentData att;
          att.name = name;
          // Triangles take precedence: when an attachment has both members, `picture` is not read.
          if (a.is_object() && a.contains("triangles")) {
            if (auto e = Triangles(a["triangles"], att.triangles, at + ".triangles"); !e.empty()) return e;
            if (auto e = ColorOf(a, "color", att.color, at + ".color"); !e.empty()) return e;
          } else if (!a.is_object() || !a.contains("picture") || !a["picture"].is_string()) {
            return at + ": expects {\"picture\": ...} or {\"triangles\": ...}";
          } else {
            // The prefix is joined as it stands with no separator added: "hero/" and "arm.png"
            // give "hero/arm.png", while "hero" would give "heroarm.png".
            att.picture = images + a["picture"].get<std::string>();
            if (a.contains("pieces"))
              if (auto e = Pieces(a["pieces"], att.pieces, at + ".pieces"); !e.empty()) return e;
          }
          // Placement, size and pivot are read the same way for pictures and for triangles.
          for (auto [key, field] : Fields{{"x", &att.x},
                                          {"y", &att.y},
                                          {"rotation", &att.rotation},
                                          {"scaleX", &att.scaleX},
                                          {"scaleY", &att.scaleY}})
            if (auto e = Num(a, key, *field, at + "." + key); !e.empty()) return e;
          if (auto e = Pair(a, "size", att.size, at + ".size"); !e.empty()) return e;
          if (auto e = Pair(a, "pivot", att.pivot, at + ".pivot"); !e.empty()) return e;
          d_.slots[slot].attachments.push_back(std::move(att));
        }
      }
    }
    // Runs even when the file has no "attachments" member, so a slot that names a setup attachment
    // is then reported instead of quietly staying empty.
    for (size_t i = 0; i < d_.slots.size(); ++i) {
      SkeletonSlotData& slot = d_.slots[i];
      if (setupNames_[i].empty()) continue;
      slot.setupAttachment = slot.FindAttachment(setupNames_[i]);
      if (slot.setupAttachment < 0)
        return "slots." + slot.name + ".attachment: no attachment '" + setupNames_[i] + "' for that slot";
    }
    return {};
  }

  std::string Events(const json& root) {
    auto it = root.find("events");
    if (it == root.end()) return {};
    if (!it->is_object()) return "events: expects an object";
    for (auto& [name, e] : it->items()) {
      std::string value;
      if (!e.is_object()) return "events." + name + ": expects an object";
      if (auto err = Str(e, "string", value, "events." + name + ".string"); !err.empty()) return err;
      // The declared string is the default for keys of this event; without one the default is
      // empty. The entry is stored either way, since EventKeys accepts only events found in this
      // map.
      d_.eventDefaults[name] = value;
    }
    return {};
  }

  static std::string Curve(const json& key, SkeletonCurve& out, const std::string& where) {
    static const std::unordered_map<std::string, SkeletonCurve> names = {
        {"linear", SkeletonCurve::Linear},       {"stepped", SkeletonCurve::Stepped},
        {"inQuad", SkeletonCurve::InQuad},       {"outQuad", SkeletonCurve::OutQuad},
        {"inOutQuad", SkeletonCurve::InOutQuad}, {"inSine", SkeletonCurve::InSine},
        {"outSine", SkeletonCurve::OutSine},     {"inOutSine", SkeletonCurve::InOutSine},
        {"outBack", SkeletonCurve::OutBack},     {"outBounce", SkeletonCurve::OutBounce}};
    auto it = key.find("curve");
    // A key without a curve keeps the one it came with, which is Linear for a new SkeletonKey.
    if (it == key.end()) return {};
    // A value of another type is treated like an unknown name, so both give the list of allowed
    // curves.
    auto found = it->is_string() ? names.find(it->get<std::string>()) : names.end();
    if (found == names.end())
      return where +
             ".curve: expects linear, stepped, inQuad, outQuad, inOutQuad, inSine, outSine, inOutSine, "
             "outBack or outBounce";
    out = found->second;
    return {};
  }

  // Keys of one timeline; `fields` name the number channels (missing ones take
  // `defaultValue`), or `color` reads one colour into four channels.
  static std::string Keys(const json& list, const std::string& where, std::initializer_list<const char*> fields,
                          float defaultValue, std::vector<SkeletonKey>& out, float& duration, bool color = false) {
    if (!list.is_array()) return where + ": expects a list of keys";
    for (size_t i = 0; i < list.size(); ++i) {
      const json& k = list[i];
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!k.is_object()) return at + ": expects a key object";
      SkeletonKey key;
      if (auto e = Num(k, "time", key.time, at + ".time"); !e.empty()) return e;
      int c = 0;
      for (const char* f : fields) {
        // Set for each key anew, so a missing channel takes the neutral value and not that of the
        // key before. A scale key with only x = 2 becomes (2, 1), and a translate key with only x
        // = 2 becomes (2, 0).
        key.v[c] = defaultValue;
        if (auto e = Num(k, f, key.v[c], at + "." + f); !e.empty()) return e;
        ++c;
      }
      if (color) {
        Color col;
        // Checked here because ColorOf accepts a missing member silently, and the key would then
        // take the colour `col` was created with.
        if (!k.contains("color")) return at + ".color: expects a colour";
        if (auto e = ColorOf(k, "color", col, at + ".color"); !e.empty()) return e;
        key.v[0] = col.r, key.v[1] = col.g, key.v[2] = col.b, key.v[3] = col.a;
      }
      if (auto e = Curve(k, key.curve, at); !e.empty()) return e;
      // Sample searches the keys by halving, which works only on a sorted list. Equal times are
      // allowed and make a jump: with 10 and then 20 both at 1 s, the value becomes 20 at 1 s.
      if (!out.empty() && key.time < out.back().time) return at + ".time: keys must be in time order";
      // `duration` is shared by all timelines of the animation, so it is only ever raised.
      duration = std::max(duration, key.time);
      out.push_back(key);
    }
    return {};
  }

  // An animation is read in phases: bone timelines, slot timelines, events; each phase
  // extends `last`, the time of the latest key, which is the duration unless one is given.
  std::string Animation(const std::string& name, const json& a, SkeletonAnimation& anim) {
    std::string where = "animations." + name;
    if (!a.is_object()) return where + ": expects an object";
    anim.name = name;
    // Starts at 0, so an animation without keys and without a given duration lasts 0 s.
    float last = 0;
    if (auto e = BoneTimelines(a, where, anim, last); !e.empty()) return e;
    if (auto e = SlotTimelines(a, where, anim, last); !e.empty()) return e;
    if (auto e = EventKeys(a, where, anim, last); !e.empty()) return e;
    // The latest key's time goes in first, and a "duration" member then overwrites it. The given
    // value may be shorter or longer than the keys; only a negative one is refused.
    anim.duration = last;
    if (auto e = Num(a, "duration", anim.duration, where + ".duration"); !e.empty()) return e;
    if (anim.duration < 0) return where + ".duration: must not be negative";
    return {};
  }

  std::string BoneTimelines(const json& a, const std::string& where, SkeletonAnimation& anim, float& last) {
    auto it = a.find("bones");
    if (it == a.end()) return {};
    if (!it->is_object()) return where + ".bones: expects an object";
    for (auto& [boneName, tls] : it->items()) {
      std::string at = where + ".bones." + boneName;
      int bone = d_.FindBone(boneName);
      if (bone < 0) return at + ": no bone '" + boneName + "'";
      if (!tls.is_object()) return at + ": expects an object of timelines";
      // Each kind becomes a timeline of its own carrying the bone's index, so a bone with rotate
      // and scale keys adds two entries to boneTimelines.
      for (auto& [kind, keys] : tls.items()) {
        SkeletonBoneTimeline tl;
        tl.bone = bone;
        std::string e;
        if (kind == "rotate") {
          tl.kind = SkeletonBoneTimeline::Kind::Rotate;
          e = Keys(keys, at + ".rotate", {"angle"}, 0, tl.keys, last);
        } else if (kind == "translate") {
          tl.kind = SkeletonBoneTimeline::Kind::Translate;
          e = Keys(keys, at + ".translate", {"x", "y"}, 0, tl.keys, last);
        } else if (kind == "scale") {
          tl.kind = SkeletonBoneTimeline::Kind::Scale;
          // The default is 1 because Apply multiplies the setup scale by these values; the other
          // two kinds are added to the setup pose and default to 0.
          e = Keys(keys, at + ".scale", {"x", "y"}, 1, tl.keys, last);
        } else {
          return at + "." + kind + ": expects rotate, translate or scale";
        }
        // One check serves all three kinds, so a timeline is stored only after its whole key list
        // was read without error.
        if (!e.empty()) return e;
        anim.boneTimelines.push_back(std::move(tl));
      }
    }
    return {};
  }

  std::string SlotTimelines(const json& a, const std::string& where, SkeletonAnimation& anim, float& last) {
    auto it = a.find("slots");
    if (it == a.end()) return {};
    if (!it->is_object()) return where + ".slots: expects an object";
    for (auto& [slotName, tls] : it->items()) {
      std::string at = where + ".slots." + slotName;
      int slot = d_.FindSlot(slotName);
      if (slot < 0) return at + ": no slot '" + slotName + "'";
      if (!tls.is_object()) return at + ": expects an object of timelines";
      for (auto& [kind, keys] : tls.items()) {
        if (kind == "color") {
          SkeletonColorTimeline tl;
          tl.slot = slot;
          // The field list is empty and the last argument is true, so the four channels come from
          // the "color" member, and the default value of 1 is not used.
          if (auto e = Keys(keys, at + ".color", {}, 1, tl.keys, last, true); !e.empty()) return e;
          anim.colorTimelines.push_back(std::move(tl));
        } else if (kind == "attachment") {
          SkeletonAttachmentTimeline tl;
          tl.slot = slot;
          if (!keys.is_array()) return at + ".attachment: expects a list of keys";
          for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kat = at + ".attachment[" + std::to_string(i) + "]";
            if (!k.is_object()) return kat + ": expects a key object";
            SkeletonAttachmentTimeline::Key key;
            if (auto e = Num(k, "time", key.time, kat + ".time"); !e.empty()) return e;
            auto n = k.find("name");
            // The name has to be present, and null is how a key hides the slot: key.attachment
            // then stays at -1. Leaving the member out is an error, so a forgotten name does not
            // hide anything.
            if (n == k.end() || !(n->is_null() || n->is_string())) return kat + ".name: expects a name or null";
            if (n->is_string()) {
              // The name is looked up among this slot's own attachments, since the index has a
              // meaning only within the slot.
              key.attachment = d_.slots[slot].FindAttachment(n->get<std::string>());
              if (key.attachment < 0) return kat + ".name: no attachment '" + n->get<std::string>() + "' for that slot";
            }
            // Apply finds the current key with a binary search, so these keys must be in order
            // too; equal times are accepted and the later one takes effect.
            if (!tl.keys.empty() && key.time < tl.keys.back().time) return kat + ".time: keys must be in time order";
            last = std::max(last, key.time);
            tl.keys.push_back(key);
          }
          anim.attachmentTimelines.push_back(std::move(tl));
        } else {
          return at + "." + kind + ": expects attachment or color";
        }
      }
    }
    return {};
  }

  std::string EventKeys(const json& a, const std::string& where, SkeletonAnimation& anim, float& last) {
    auto it = a.find("events");
    if (it == a.end()) return {};
    if (!it->is_array()) return where + ".events: expects a list";
    for (size_t i = 0; i < it->size(); ++i) {
      const json& k = (*it)[i];
      std::string at = where + ".events[" + std::to_string(i) + "]";
      if (!k.is_object() || !k.contains("name") || !k["name"].is_string()) return at + ": expects {\"name\": ...}";
      SkeletonEvent ev;
      ev.name = k["name"].get<std::string>();
      auto def = d_.eventDefaults.find(ev.name);
      // A name has to be declared under "events" first, which catches misspelt events at load
      // time.
      if (def == d_.eventDefaults.end()) return at + ".name: no event '" + ev.name + "' under \"events\"";
      // The default goes in first, so a "string" on the key itself replaces it for that one
      // occurrence.
      ev.stringValue = def->second;
      if (auto e = Num(k, "time", ev.time, at + ".time"); !e.empty()) return e;
      if (auto e = Str(k, "string", ev.stringValue, at + ".string"); !e.empty()) return e;
      // Events are not yet sorted at this point, so the maximum is taken for each instead of
      // reading the last one.
      last = std::max(last, ev.time);
      anim.events.push_back(std::move(ev));
    }
    // Events may be listed in any order, unlike the other keys. CollectEvents stops at the first
    // one past its range and so needs them sorted; the stable sort keeps events at the same time
    // in file order.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
    return {};
  }

  std::string Animations(const json& root) {
    auto it = root.find("animations");
    if (it == root.end()) return {};
    if (!it->is_object()) return "animations: expects an object";
    for (auto& [name, a] : it->items()) {
      SkeletonAnimation anim;
      // The animation is built apart from d_ and moved in only once it has been read completely.
      if (auto e = Animation(name, a, anim); !e.empty()) return e;
      d_.animations_.emplace(name, std::move(anim));
    }
    return {};
  }

  std::string Mixes(const json& root) {
    auto it = root.find("mixes");
    if (it == root.end()) return {};
    if (!it->is_array()) return "mixes: expects a list";
    for (size_t i = 0; i < it->size(); ++i) {
      const json& m = (*it)[i];
      std::string where = "mixes[" + std::to_string(i) + "]";
      std::string from, to;
      float duration = 0;
      if (!m.is_object()) return where + ": expects {\"from\", \"to\", \"duration\"}";
      if (auto e = Str(m, "from", from, where + ".from"); !e.empty()) return e;
      if (auto e = Str(m, "to", to, where + ".to"); !e.empty()) return e;
      if (auto e = Num(m, "duration", duration, where + ".duration"); !e.empty()) return e;
      // Both names must belong to animations of this file, which is why mixes are read last.
      for (const std::string& n : {from, to})
        if (!d_.FindAnimation(n)) return where + ": no animation '" + n + "'";
      // The pair has a direction: a mix from walk to run says nothing about run to walk, which
      // falls back to defaultMix. When a pair is listed twice, the later duration replaces the
      // earlier one.
      d_.mixes_[{from, to}] = duration;
    }
    return {};
  }

  SkeletonData& d_;
  // Runs parallel to d_.slots: Slots adds one name for each slot it stores, and Attachments reads
  // them by the same index.
  std::vector<std::string> setupNames_;
};

namespace {
// The map is created on first use, so it is ready even when it is needed while other static
// objects are being initialised.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
}  // namespace

// Returns the position of the first match, or -1. Slot poses and attachment keys store this
// position, so the list must not be reordered once they exist.
int SkeletonSlotData::FindAttachment(const std::string& n) const {
  for (size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == n) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text, const std::string& file,
                                                     std::string* error) {
  // The third argument turns exceptions off: malformed text gives a discarded value, which is
  // tested next, instead of a throw.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = file + ": not valid JSON";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->address = file;
  std::string e = SkeletonDataReader(*data).Read(root);
  if (!e.empty()) {
    // `error` may be null; the caller then learns of the failure only from the null result.
    if (error) *error = file + ": " + e;
    return nullptr;
  }
  return data;
}

// `fullPath` is where the file is read, while `address` is the name that goes into messages and
// into the data. An empty path is reported as not found without trying to read.
std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::string& fullPath, const std::string& address,
                                                     std::string* error) {
  std::string text;
  if (fullPath.empty() || !Assets::ReadFile(fullPath, text)) {
    if (error) *error = "skeleton data not found: " + address;
    return nullptr;
  }
  return FromJson(text, address, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadCached(const std::string& address) {
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  std::string error;
  std::shared_ptr<const SkeletonData> data = FromFile(Assets::FullPath(address), address, &error);
  if (!data) {
    Log::Error(error);
    // Failures are not stored, so the next call for the same address tries the file again and logs
    // again if it still fails.
    return nullptr;
  }
  cache[address] = data;
  return data;
}

// Only the cache's own references go. Skeletons that hold the data keep it alive, and a later
// LoadCached reads the file anew and returns a different object.
void SkeletonData::ClearCache() { Cache().clear(); }

// The pointer leads into the data's own map, and track entries play from it, so the data must stay
// alive as long as it is used.
const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& n) const {
  auto it = animations_.find(n);
  return it == animations_.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

float SkeletonData::Mix(const std::string& from, const std::string& to) const {
  // A listed pair wins even when its duration is 0, which means a hard cut; only a pair that is
  // not listed takes defaultMix.
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? defaultMix : it->second;
}

const SkeletonAnimation& SkeletonData::EmptyAnimation() {
  // There is a single instance for the whole program, and IsEmptyAnimation recognises it by
  // address, so a copy would not count as empty. It has no timelines, so applying it changes
  // nothing.
  static const SkeletonAnimation empty = [] {
    SkeletonAnimation a;
    a.name = "<empty>";
    return a;
  }();
  return empty;
}

std::shared_ptr<SkeletonData> AssetLoader<SkeletonData>::Load(const std::string& fullPath) {
  std::string error;
  // Goes past the cache and uses the path as the address too, so messages about this data show the
  // full path.
  auto data = SkeletonData::FromFile(fullPath, fullPath, &error);
  if (!data) Log::Error(error);
  return data;
}

}  // namespace vz
