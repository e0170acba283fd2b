#pragma once
// SkeletonData: a character made of pictures on bones, with its animations, read from a
// JSON file ("Spine/<name>.skel.json"). Loaded once and shared, read-only, by every
// skeleton built from it.
//
// The file. Canvas units with y up, degrees counter-clockwise, seconds; every member but
// the names is optional:
//
//   {"skeleton": {"name": "zeriv01", "images": "Images/level01/"},  // prefix of picture addresses
//    "defaultMix": 0.0,                      // seconds one animation blends into the next
//    "mixes": [{"from": "map1walk", "to": "map1stop", "duration": 0.15}],
//    "bones": [                              // parents before their children
//      {"name": "root"},
//      {"name": "body", "parent": "root", "x": 0, "y": 164, "rotation": 0, "scaleX": 1, "scaleY": 1}],
//    "slots": [                              // the draw order, back to front
//      {"name": "head", "bone": "head", "attachment": "head", "color": "#ffffffff"}],
//    "attachments": {"head": {               // per slot: attachment name -> picture
//      "head": {"picture": "passenger1_head.svg",
//               "size": [96, 116],           // drawn size; default the picture's own size
//               "pivot": [50.4, 111.6],      // the point on the bone, in picture pixels from
//                                            // the top-left, y down; default the centre
//               "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1},    // on the bone
//      "glow": {"triangles": [[0, 0, 40, 0, 20, 30]],  // or plain-colour triangles, each
//               "color": "#ffffff38",        // x y x y x y in picture pixels, edges smoothed
//               "size": [40, 30]},           // (size and pivot as for a picture; no file)
//      "bits": {"picture": "bits.svg",        // or pieces of one picture, each drawn on its own:
//               "pieces": [[12, -30, 45, 0, 0, 22, 14]]}}},  // centre x y on the bone, turn,
//                                            // then its rectangle in the picture (x y w h, pixels)
//    "events": {"land": {"string": "thud"}}, // event names with their default string
//    "animations": {"map1walk": {
//      "duration": 1.0,                      // default: the time of the last key
//      "bones": {"leg_front": {
//        "rotate":    [{"time": 0, "angle": 20, "curve": "outSine"}, {"time": 0.5, "angle": -20}],
//        "translate": [{"time": 0, "x": 0, "y": 4}],
//        "scale":     [{"time": 0, "x": 1, "y": 1}]}},
//      "slots": {"head": {
//        "attachment": [{"time": 0, "name": "head_awake"}, {"time": 1, "name": null}],
//        "color":      [{"time": 0, "color": "#ffffff00"}]}},
//      "events": [{"time": 0.5, "name": "land", "string": "bump"}]}}}
//
// Rotation and translation keys are added to the bone's setup values, scale keys multiply
// them. A key's "curve" shapes the way to the next key: "linear" (default), "stepped"
// (hold until the next key) or one of "inQuad", "outQuad", "inOutQuad", "inSine",
// "outSine", "inOutSine", "outBack", "outBounce". Angles between keys are not wrapped, so
// 0 -> 360 is a full turn. A negative attachment scaleX mirrors the picture about its pivot.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/foundation/Math.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace vz {

struct SkeletonBoneData {
  std::string name;
  int parent = -1;  ///< index of the parent bone, -1 for a root
  SkeletonBonePose setup;
};

/// A picture placed on a bone.
struct SkeletonAttachmentData {
  std::string name;
  std::string picture;  ///< full picture address; empty for a shape
  /// A shape instead of a picture: triangles (three corners each, picture pixels from the
  /// top-left, y down) in one colour, each drawn on its own with smoothed edges.
  std::vector<Vec2> triangles;
  Color color = Color::White();
  /// Pieces of the picture instead of all of it: many small pictures drawn as one graphic.
  struct Piece {
    Vec2 at;                           ///< its centre, drawn units from the pivot, y up
    float rotation = 0;                ///< degrees counter-clockwise
    float x = 0, y = 0, w = 0, h = 0;  ///< its rectangle in the picture, pixels from the top-left
  };
  std::vector<Piece> pieces;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  std::optional<Vec2> size;   ///< unset: the picture's own size
  std::optional<Vec2> pivot;  ///< unset: the centre; picture pixels from the top-left, y down
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  int setupAttachment = -1;  ///< index into `attachments`, -1 for none
  std::vector<SkeletonAttachmentData> attachments;
  int FindAttachment(const std::string& name) const;
};

class SkeletonData {
 public:
  std::string name;
  std::string address;  ///< where it was loaded from, for messages
  float defaultMix = 0;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;                            ///< in draw order
  std::map<std::string, std::string, std::less<>> eventDefaults;  ///< event name -> default string

  /// Reads the JSON text; null with a message naming the file and the member on bad data.
  static std::shared_ptr<SkeletonData> FromJson(const std::string& text, const std::string& file, std::string* error);
  static std::shared_ptr<SkeletonData> FromFile(const std::string& fullPath, const std::string& address,
                                                std::string* error);
  /// Loads through the cache of skeleton data by address, at once (templates use it);
  /// null with a logged message when the file is missing or bad.
  static std::shared_ptr<const SkeletonData> LoadCached(const std::string& address);
  static void ClearCache();

  const SkeletonAnimation* FindAnimation(const std::string& name) const;
  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  /// Seconds to blend from one animation into another: a listed pair, else defaultMix.
  float Mix(const std::string& from, const std::string& to) const;
  const std::map<std::string, SkeletonAnimation, std::less<>>& Animations() const { return animations_; }

  /// The animation that brings every track back to the setup pose.
  static const SkeletonAnimation& EmptyAnimation();

 private:
  friend class SkeletonDataReader;
  std::map<std::string, SkeletonAnimation, std::less<>> animations_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

template <>
struct AssetLoader<SkeletonData> {
  static std::shared_ptr<SkeletonData> Load(const std::string& fullPath);
};

}  // namespace vz
