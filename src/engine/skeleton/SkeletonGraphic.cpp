#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {

constexpr const char* kSlotRootName = "[Skeleton]";

std::vector<SkeletonGraphic*>& Shown() {
  static std::vector<SkeletonGraphic*> shown;
  return shown;
}

// Drawing scales come in quarter octaves, so a bone that scales smoothly redraws its SVG
// picture only now and then.
float QuantisedScale(float s) {
  if (!(s > 0)) return 1.0f / 16;
  float q = std::exp2(std::round(std::log2(s) * 4) / 4);
  return std::clamp(q, 1.0f / 16, 4.0f);
}

}  // namespace

/// Draws one slot of its skeleton. The node's scale is the slot's drawing scale; the mesh is
/// built in skeleton space divided by it.
class SkeletonSlotGraphic final : public Graphic {
 public:
  SkeletonSlotGraphic() { raycastTarget = false; }
  Ref<SkeletonGraphic> owner;
  int slot = 0;

  std::shared_ptr<Texture> MainTexture() const override {
    SkeletonGraphic* o = owner.Get();
    return o ? o->SlotTexture(slot) : nullptr;
  }
  bool SmoothEdges() const override {
    SkeletonGraphic* o = owner.Get();
    return o && o->SlotShape(slot);
  }
  bool Raycast(Vec2) const override { return false; }
  const char* TypeName() const override { return "SkeletonSlotGraphic"; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    SkeletonGraphic* o = owner.Get();
    builtVersion_ = o ? o->PoseVersion() : 0;
    builtTint_ = o ? o->color() : Color::White();
    if (o) o->BuildSlotMesh(slot, GetNode()->LocalScale().x, color_, vh);
  }
  bool MeshStale() const override {
    SkeletonGraphic* o = owner.Get();
    return o && (o->PoseVersion() != builtVersion_ || o->color() != builtTint_);
  }

 private:
  uint64_t builtVersion_ = 0;
  Color builtTint_;
};

SkeletonGraphic::SkeletonGraphic() { raycastTarget = false; }

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      address_(other.address_),
      data_(other.data_) {}

SkeletonGraphic::~SkeletonGraphic() {
  Unregister();
  if (state_) state_->Dispose();
}

void SkeletonGraphic::SetSkeletonDataAddress(const std::string& address) {
  address_ = address;
  data_ = address.empty() ? nullptr : SkeletonData::LoadCached(address);
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  address_ = data_ ? data_->address : std::string();
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  if (state_) state_->Dispose();
  state_.reset();
  skeleton_.reset();
  if (!data_) {
    pictures_.clear();
    picturesFor_ = nullptr;
    if (Node* root = SlotRoot(false)) Node::Destroy(root);
    ++poseVersion_;
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_shared<SkeletonAnimationState>(data_);
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  BuildSlotNodes();
  ApplyPose();
}

void SkeletonGraphic::ApplyPose() {
  if (!state_ || !skeleton_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  UpdateSlotScales();
  ++poseVersion_;
}

void SkeletonGraphic::Advance(float deltaSeconds) {
  if (!state_) return;
  std::shared_ptr<SkeletonAnimationState> state = state_;  // a listener may replace it
  state->Update(deltaSeconds * timeScale);
  ApplyPose();
}

Node* SkeletonGraphic::SlotRoot(bool create) {
  Node* n = GetNode();
  if (!n) return nullptr;
  for (int i = 0; i < n->ChildCount(); ++i) {
    Node* c = n->GetChild(i);
    if (c->Name() == kSlotRootName && !c->IsDestroyed()) return c;
  }
  if (!create) return nullptr;
  Node* root = Node::Create(kSlotRootName, n);
  root->SetAsFirstSibling();
  return root;
}

void SkeletonGraphic::BuildSlotNodes() {
  const std::vector<SkeletonSlotData>& slots = data_->slots;
  // A rebuild from the same data keeps its pictures (levels rebuild on every play).
  if (picturesFor_ != data_) {
    picturesFor_ = data_;
    pictures_.assign(slots.size(), {});
    for (size_t i = 0; i < slots.size(); ++i)
      for (const SkeletonAttachmentData& a : slots[i].attachments)
        pictures_[i].push_back(a.picture.empty() ? nullptr : Texture::LoadCached(a.picture));
  }
  Node* root = SlotRoot(true);
  if (!root) return;
  // Reuse the slot nodes a copy or an earlier build left, one per slot in draw order.
  for (int i = root->ChildCount() - 1; i >= static_cast<int>(slots.size()); --i) Node::Destroy(root->GetChild(i));
  for (size_t i = 0; i < slots.size(); ++i) {
    Node* n = static_cast<int>(i) < root->ChildCount() ? root->GetChild(static_cast<int>(i)) : nullptr;
    if (!n || n->IsDestroyed()) n = Node::Create(slots[i].name, root);
    n->SetName(slots[i].name);
    auto* g = n->GetComponent<SkeletonSlotGraphic>();
    if (!g) g = n->AddComponent<SkeletonSlotGraphic>();
    g->owner = this;
    g->slot = static_cast<int>(i);
    g->SetVerticesDirty();
  }
}

void SkeletonGraphic::UpdateSlotScales() {
  Node* root = SlotRoot(false);
  if (!root || !skeleton_) return;
  const int count = std::min(root->ChildCount(), static_cast<int>(pictures_.size()));
  // One scale per picture, the largest it is drawn at, so slots sharing it agree. A
  // skeleton shows a handful of pictures: a short list beats a map.
  largestScale_.clear();
  slotScale_.assign(count, -1);
  for (int i = 0; i < count; ++i) {
    const Texture* t = SlotPicture(i);
    SkeletonAffine m;
    if (!t || !skeleton_->AttachmentWorld(i, t->Size(), m)) continue;
    Vec2 s = m.AxisScales();
    auto it = std::find_if(largestScale_.begin(), largestScale_.end(), [t](const auto& e) { return e.first == t; });
    if (it == largestScale_.end()) it = largestScale_.insert(largestScale_.end(), {t, 0.0f});
    it->second = std::max(it->second, std::max(s.x, s.y));
    slotScale_[i] = static_cast<int>(it - largestScale_.begin());
  }
  for (auto& e : largestScale_) e.second = QuantisedScale(e.second);
  for (int i = 0; i < count; ++i) {
    float k = slotScale_[i] >= 0 ? largestScale_[slotScale_[i]].second : 1;
    root->GetChild(i)->SetLocalScale({k, k, 1});
  }
}

Texture* SkeletonGraphic::SlotPicture(int slot) const {
  if (!skeleton_ || slot < 0 || slot >= static_cast<int>(pictures_.size())) return nullptr;
  int a = skeleton_->SlotPoses()[slot].attachment;
  return a >= 0 && a < static_cast<int>(pictures_[slot].size()) ? pictures_[slot][a].get() : nullptr;
}

std::shared_ptr<Texture> SkeletonGraphic::SlotTexture(int slot) const {
  if (!skeleton_ || slot < 0 || slot >= static_cast<int>(pictures_.size())) return nullptr;
  int a = skeleton_->SlotPoses()[slot].attachment;
  return a >= 0 && a < static_cast<int>(pictures_[slot].size()) ? pictures_[slot][a] : nullptr;
}

const SkeletonAttachmentData* SkeletonGraphic::SlotShape(int slot) const {
  if (!skeleton_ || slot < 0 || slot >= static_cast<int>(skeleton_->Data().slots.size())) return nullptr;
  const std::vector<SkeletonAttachmentData>& all = skeleton_->Data().slots[slot].attachments;
  int a = skeleton_->SlotPoses()[slot].attachment;
  return a >= 0 && a < static_cast<int>(all.size()) && !all[a].triangles.empty() ? &all[a] : nullptr;
}

bool SkeletonGraphic::BuildSlotMesh(int slot, float nodeScale, Color tint, VertexHelper& vh) const {
  SkeletonAffine m;
  if (const SkeletonAttachmentData* shape = SlotShape(slot)) {
    Color c = color_ * skeleton_->SlotPoses()[slot].color * tint * shape->color;
    if (c.a <= 0 || !skeleton_->AttachmentWorld(slot, shape->size.value_or(Vec2{0, 0}), m)) return false;
    float inv = nodeScale != 0 ? 1 / nodeScale : 1;
    const int start = vh.currentVertCount();
    for (const Vec2& corner : shape->triangles) {
      Vec2 p = m.Apply(corner) * inv;
      vh.AddVert(UIVertex{{p.x, p.y, 0}, c, {0, 0}});
    }
    for (int i = start; i + 2 < vh.currentVertCount(); i += 3) vh.AddTriangle(i, i + 1, i + 2);
    return true;
  }
  std::shared_ptr<Texture> t = SlotTexture(slot);
  if (!t || !skeleton_->AttachmentWorld(slot, t->Size(), m)) return false;
  Color c = color_ * skeleton_->SlotPoses()[slot].color * tint;
  if (c.a <= 0) return false;
  float inv = nodeScale != 0 ? 1 / nodeScale : 1;
  Vec2 size = t->Size();
  // Picture pixels run y down: (0, h) is the bottom-left corner. Four triangles around the
  // centre rather than two: the software renderer takes two triangles that make an
  // upright rectangle for a plain copy and loses a quarter turn of the picture.
  auto quad = [&](const SkeletonAffine& to, float x0, float y0, float x1, float y1) {
    auto at = [&](float x, float y) {
      Vec2 p = to.Apply({x, y}) * inv;
      return UIVertex{{p.x, p.y, 0}, c, {size.x > 0 ? x / size.x : 0, size.y > 0 ? y / size.y : 0}};
    };
    int start = vh.currentVertCount();
    vh.AddVert(at(x0, y1));
    vh.AddVert(at(x0, y0));
    vh.AddVert(at(x1, y0));
    vh.AddVert(at(x1, y1));
    vh.AddVert(at((x0 + x1) / 2, (y0 + y1) / 2));
    for (int i = 0; i < 4; ++i) vh.AddTriangle(start + 4, start + i, start + (i + 1) % 4);
  };
  const SkeletonSlotPose& pose = skeleton_->SlotPoses()[slot];
  const std::vector<SkeletonAttachmentData>& all = skeleton_->Data().slots[slot].attachments;
  const SkeletonAttachmentData* att =
      pose.attachment >= 0 && pose.attachment < static_cast<int>(all.size()) ? &all[pose.attachment] : nullptr;
  if (!att || att->pieces.empty()) {
    quad(m, 0, 0, size.x, size.y);
    return true;
  }
  // Each piece is placed in drawn units about the pivot, y up, where `m` would put the
  // picture pixel that lands there: picture pixels about the piece's centre -> drawn units,
  // y up -> turned and moved to its place -> back to picture pixels, which `m` takes on.
  const Vec2 drawn = Skeleton::DrawnSize(*att, size);
  const float kx = size.x > 0 ? drawn.x / size.x : 1, ky = size.y > 0 ? drawn.y / size.y : 1;
  const Vec2 pivot = att->pivot ? *att->pivot : drawn * 0.5f;
  const SkeletonAffine toUnits{kx, 0, 0, -ky, 0, 0};
  const float ix = kx != 0 ? 1 / kx : 1, iy = ky != 0 ? 1 / ky : 1;
  const SkeletonAffine toPicture{ix, 0, 0, -iy, pivot.x * ix, pivot.y * iy};
  for (const SkeletonAttachmentData::Piece& piece : att->pieces) {
    const SkeletonAffine place = SkeletonAffine::FromPose(piece.at.x, piece.at.y, piece.rotation, 1, 1);
    const SkeletonAffine centre{1, 0, 0, 1, -(piece.x + piece.w / 2), -(piece.y + piece.h / 2)};
    quad(m * toPicture * place * toUnits * centre, piece.x, piece.y, piece.x + piece.w, piece.y + piece.h);
  }
  return true;
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::OnEnable() {
  Graphic::OnEnable();
  Initialize(false);
  auto& shown = Shown();
  if (std::find(shown.begin(), shown.end(), this) == shown.end()) shown.push_back(this);
}

void SkeletonGraphic::OnDisable() { Unregister(); }

void SkeletonGraphic::Unregister() { std::erase(Shown(), this); }

void SkeletonGraphic::UpdateAll(float deltaSeconds) {
  // Listeners may show, hide or rebuild graphics; go over the ones shown when this began.
  std::vector<Ref<SkeletonGraphic>> pass(Shown().begin(), Shown().end());
  for (const Ref<SkeletonGraphic>& ref : pass) {
    SkeletonGraphic* g = ref.Get();
    if (g && g->IsActiveAndEnabled() && std::find(Shown().begin(), Shown().end(), g) != Shown().end())
      g->Advance(deltaSeconds);
  }
}

void SkeletonGraphic::ResetForTests() {
  Shown().clear();
  SkeletonData::ClearCache();
}

void SkeletonGraphic::Register() {
  using json = nlohmann::json;
  ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic")
      .Custom("skeletonData",
              [](SkeletonGraphic& g, const json& j, PrefabContext&) -> std::string {
                if (!j.is_string()) return "expects the address of a skeleton file";
                // Missing data is logged by the load and leaves a graphic that draws nothing.
                g.SetSkeletonDataAddress(j.get<std::string>());
                return {};
              })
      .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
      .Field("startingLoop", &SkeletonGraphic::startingLoop)
      .Field("timeScale", &SkeletonGraphic::timeScale)
      .Custom("color",
              [](SkeletonGraphic& g, const json& j, PrefabContext&) -> std::string {
                Color c;
                std::string e = ComponentRegistry::ReadValue(j, c);
                if (e.empty()) g.SetColor(c);
                return e;
              })
      .Custom("raycastTarget", [](SkeletonGraphic& g, const json& j, PrefabContext&) -> std::string {
        return ComponentRegistry::ReadValue(j, g.raycastTarget);
      });
}

}  // namespace vz
