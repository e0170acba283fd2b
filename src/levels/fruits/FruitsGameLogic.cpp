#include "levels/fruits/FruitsGameLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Object.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Selectable.h"
#include "levels/fruits/FruitsData.h"
#include "levels/fruits/FruitsGameView.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
// The fruit follows this share of the finger's sideways movement.
constexpr float kDragFollow = 0.9f;
// Releases in this bottom share of the canvas leave the fruit hanging.
constexpr float kDropZone = 0.15f;
// The guide line starts this far below the fruit's centre while it is dragged.
constexpr float kLineBelowFruit = 50;
// A dropped fruit counts as landed once it no longer falls and hardly slides (units / s).
constexpr float kSettleFallSpeed = -0.1f;
constexpr float kSettleSlideSpeed = 3;

bool IsDynamic(const Node* n) {
  auto* rb = n ? n->GetComponent<Rigidbody2D>() : nullptr;
  return rb && rb->BodyType() == RigidbodyType2D::Dynamic;
}
}  // namespace

FruitsGameLogic::FruitsGameLogic()
    : fruitsNames{"gk3_apple",  "gk3_banana",     "gk3_blueberry", "gk3_carambola",
                  "gk3_orange", "gk3_strawberry", "gk3_watermelon"} {}

FruitsGameView* FruitsGameLogic::View() const {
  // The screen this field belongs to; the one last created as a fallback.
  if (FruitsGameView* v = GetNode()->GetComponentInParent<FruitsGameView>()) return v;
  return FruitsGameView::instance;
}

// [SECTION] creation

void FruitsGameLogic::Awake() {
  Node* n = GetNode();
  fruitsRoot = n->Find("FruitsRoot");
  if (Node* bg = n->Find("Background")) background = bg->GetComponent<RawImage>();
  line = n->Find("Line");
  if (line) lineRawImage = line->GetComponent<RawImage>();
  spawnPosition = n->Find("SpawnPosition");
  if (!fruitsRoot || !spawnPosition)
    Log::Error("FruitsGameLogic on " + n->Path() + ": FruitsRoot or SpawnPosition is missing");
  if (line) line->SetActive(false);
  SpawnFruits();
  if (FruitsGameView* v = View()) v->SetCurFruitsPrice(curScore, passScore);
  // The white flash from the intro ends here.
  ViewManager::CloseView(ViewType::Level03View, true, true);
  if (Node* mask = n->Find("Mask"))
    if (auto* img = mask->GetComponent<Image>()) Tween::Fade(img, 0, 0.1f);
}

// [SECTION] spawning

void FruitsGameLogic::SpawnFruits() {
  isSpawn = true;
  curFriuts = nullptr;
  curFriutsRigidBody = nullptr;
  FruitsType type;
  if (!theFirstThreeFruits.empty()) {
    int v = theFirstThreeFruits.front();
    theFirstThreeFruits.erase(theFirstThreeFruits.begin());
    type = static_cast<FruitsType>(std::clamp(v, 0, kFruitsTypeCount - 1));
  } else {
    do {
      type = static_cast<FruitsType>(Random::Range(0, kFruitsTypeCount));
    } while (type == curType);
  }
  curType = type;
  spawnHistory_.push_back(type);
  const uint32_t request = ++spawnRequest_;
  loading_ = true;
  Ref<FruitsGameLogic> self(this);
  std::string address = std::string(kFruitsFolder) + fruitsNames[static_cast<int>(type)] + ".prefab.json";
  Assets::Load<Prefab>(address, [self, request, type, address](std::shared_ptr<Prefab> prefab) {
    // The screen may be gone (back to the map during the load): nothing to do then.
    FruitsGameLogic* logic = self.Get();
    if (!logic || logic->IsDestroyed()) return;
    if (!prefab || !prefab->Root()) Log::Error("水果预设不存在: " + address);
    logic->OnFruitLoaded(request, type, prefab ? prefab->Root() : nullptr);
  });
}

void FruitsGameLogic::OnFruitLoaded(uint32_t request, FruitsType type, Node* templateRoot) {
  if (request != spawnRequest_) return;  // a retry asked for another fruit meanwhile
  loading_ = false;
  if (gameEnd || !fruitsRoot || !spawnPosition) return;
  if (!templateRoot) {
    // A missing template must not leave the game without a fruit: another kind is tried,
    // until every kind has failed in a row.
    if (++missingInARow_ < kFruitsTypeCount) {
      curType = type;
      SpawnFruits();
    }
    return;
  }
  missingInARow_ = 0;
  Node* fruit = Node::Instantiate(templateRoot, fruitsRoot);
  fruit->SetActive(true);
  fruit->SetPosition(spawnPosition->Position());
  fruit->SetLocalEulerAngles({0, 0, static_cast<float>(Random::Range(0, 360))});
  fruit->SetLocalScale({0, 0, 0});
  Tween::Scale(fruit, 1.0f, 0.3f).SetEase(Ease::OutBounce);
  curFriuts = fruit;
  curFriutsRigidBody = fruit->GetComponent<Rigidbody2D>();
  if (curFriutsRigidBody) curFriutsRigidBody->SetBodyType(RigidbodyType2D::Static);
  // A press held from before the fruit arrived starts its drag from where the finger is now.
  pressTracked_ = false;
  if (line) {
    line->SetActive(true);
    PlaceLine(fruit->Position());
  }
  CheckRay();
}

// [SECTION] every frame

void FruitsGameLogic::Update() {
  FruitsGameView* view = View();
  if (!gameEnd && view && view->IsOpenEnd) {
    CheckNewFruits();
    MoveFruits();
  }
  CheckRay();
  LineUV();
  CheckOutScreen();
  ScrollBackground();
}

namespace {
// `drift` (texture repeats, below 1) rounded down to whole pixels of a repeat `pixels` tall.
float InWholePixels(float drift, float pixels) {
  if (pixels < 1) return drift;
  return std::floor(drift * pixels) / pixels;
}

// Advances a drift by `speed` repeats per second, kept below one repeat.
void Drift(float& drift, float speed) {
  drift += Time::deltaTime * speed;
  drift -= std::floor(drift);
}
}  // namespace

float FruitsGameLogic::PixelsPerUnit() const {
  Canvas* canvas = Canvas::Of(GetNode());
  if (!canvas) return 0;
  return std::fabs(canvas->WorldToScreen({0, 1}).y - canvas->WorldToScreen({0, 0}).y);
}

void FruitsGameLogic::ScrollBackground() {
  if (!background) return;
  // The wall drifts slowly (a third of a pixel a frame on a small screen): moved in
  // sub-pixel steps, it would change the whole screen every frame for no visible gain.
  Drift(backgroundDrift_, kBackgroundSpeed);
  Node* n = background->GetNode();
  RawImage::UVRect r = background->uvRect();
  float tall = n->RectSize().y * std::fabs(n->LossyScale().y) * PixelsPerUnit() / (r.height > 0 ? r.height : 1);
  background->SetUVRect({r.x, InWholePixels(backgroundDrift_, tall), r.width, r.height});
}

Vec2 FruitsGameLogic::PointerWorld() const {
  Canvas* canvas = Canvas::Of(GetNode());
  Vec2 screen = Input::MousePosition();
  return canvas ? canvas->ScreenToWorld(screen) : screen;
}

bool FruitsGameLogic::PointerOnButton() const {
  Node* hit = EventSystem::RaycastTop(Input::MousePosition());
  if (!hit) return false;
  Selectable* s = hit->GetComponentInParent<Selectable>();
  return s && s->IsActiveAndEnabled() && s->IsInteractable();
}

void FruitsGameLogic::MoveFruits() {
  // The press is followed even without a fruit, so a press on a button stays one until released.
  if (Input::GetMouseButtonDown(0)) {
    pressOnButton_ = PointerOnButton();
    pressTracked_ = false;
  }
  bool held = Input::GetMouseButton(0);
  bool released = Input::GetMouseButtonUp(0);
  bool onButton = pressOnButton_;
  if (released || !held) pressOnButton_ = false;
  if (!curFriuts || !curFriutsRigidBody || curFriutsRigidBody->BodyType() != RigidbodyType2D::Static) {
    if (released || !held) pressTracked_ = false;
    return;
  }
  if (onButton) {
    pressTracked_ = false;
    return;
  }
  Vec2 p = PointerWorld();
  if (held && !pressTracked_) {
    touchPosition = {p.x, p.y, 0};
    pressTracked_ = true;
  } else if (held) {
    float dx = p.x - touchPosition.x;
    Vec3 pos = curFriuts->Position();
    pos.x = std::clamp(pos.x + kDragFollow * dx, FieldLeft(), FieldRight());
    pos.z = 0;
    curFriuts->SetPosition(pos);
    PlaceLine({pos.x, pos.y - kLineBelowFruit, 0});
    touchPosition = {p.x, p.y, 0};
  }
  if (released) {
    pressTracked_ = false;
    Canvas* canvas = Canvas::Of(GetNode());
    Vec2 size = canvas ? canvas->Size() : ViewManager::GetCanvasSize();
    float dropLine = -size.y * 0.5f + kDropZone * size.y;
    if (p.y <= dropLine) return;  // low down: it keeps hanging
    isSpawn = false;
    if (line) line->SetActive(false);
    curFriutsRigidBody->SetBodyType(RigidbodyType2D::Dynamic);
    curFriutsRigidBody->SetVelocity({0, -1});
  }
}

void FruitsGameLogic::CheckNewFruits() {
  Rigidbody2D* rb = curFriutsRigidBody;
  if (!rb || !curFriuts || curFriuts->IsDestroyed() || rb->BodyType() != RigidbodyType2D::Dynamic) return;
  Vec2 v = rb->Velocity();
  if (!(v.y > kSettleFallSpeed && std::fabs(v.x) < kSettleSlideSpeed)) return;
  CheckScore();
  if (CheckPassGame()) return;
  rb->SetGravityScale(settledGravityScale);
  SpawnFruits();
}

int FruitsGameLogic::CountScore() const {
  int sum = 0;
  if (!fruitsRoot) return 0;
  for (int i = 0; i < fruitsRoot->ChildCount(); ++i) {
    Node* c = fruitsRoot->GetChild(i);
    // Fruits destroyed this frame are gone already, though their nodes last to its end.
    if (!c || c->IsDestroyed() || !IsDynamic(c)) continue;
    if (auto* d = c->GetComponent<FruitsData>()) sum += d->score;
  }
  return sum;
}

void FruitsGameLogic::CheckScore() {
  curScore = CountScore();
  FruitsGameView* v = View();
  if (!v) return;
  v->SetCurFruitsPrice(curScore, passScore);
  v->SetBossAnimation(curScore >= maxScore ? 3 : curScore >= passScore ? 2 : 1);
}

bool FruitsGameLogic::CheckPassGame() {
  if (curScore < maxScore) return false;
  if (FruitsGameView* v = View()) v->PassAnimation();
  Invoke(&FruitsGameLogic::ToResult, 2);
  gameEnd = true;
  return true;
}

void FruitsGameLogic::CheckOutScreen() {
  if (!fruitsRoot) return;
  float limit = FallOutY();
  bool removed = false;
  for (int i = 0; i < fruitsRoot->ChildCount(); ++i) {
    Node* c = fruitsRoot->GetChild(i);
    if (!c || c->IsDestroyed() || c->Position().y >= limit) continue;
    if (c == curFriuts) {
      curFriuts = nullptr;
      curFriutsRigidBody = nullptr;
    }
    Node::Destroy(c);
    removed = true;
    // Once the game has ended nothing more is asked for, and the total stays as it ended.
    if (!isSpawn && !gameEnd) SpawnFruits();
  }
  if (!removed || gameEnd) return;
  CheckScore();
  // The recount also counts a fruit still in the air, which a fall-out has just left
  // without a landing of its own: a total that reaches the top wins here, at once.
  CheckPassGame();
}

void FruitsGameLogic::PlaceLine(Vec3 world) {
  if (line) line->SetPosition(world);
}

void FruitsGameLogic::CheckRay() {
  if (!curFriuts || !line) return;
  Vec3 from = line->Position();
  colliderHight = FieldBottom();
  // The hanging fruit's own shapes are skipped by identity, however high the pile is.
  for (const RaycastHit2D& hit :
       PhysicsWorld::RaycastAll({from.x, from.y}, {0, -1}, std::numeric_limits<float>::infinity(), false)) {
    if (!hit.collider || hit.collider->GetNode()->IsChildOf(curFriuts)) continue;
    if (hit.collider->IsDestroyed() || hit.collider->GetNode()->IsDestroyed()) continue;
    colliderHight = hit.point.y;
    break;
  }
}

void FruitsGameLogic::LineUV() {
  if (!line) return;
  float drop = std::max(0.0f, line->Position().y - colliderHight);
  float scaleY = std::fabs(line->LossyScale().y);
  float h = scaleY > 1e-6f ? drop / scaleY : drop;
  line->SetSizeDelta({line->SizeDelta().x, h});
  if (lineRawImage) {
    Drift(lineDrift_, kLineSpeed);
    float tall = kLineRepeat * scaleY * PixelsPerUnit();
    lineRawImage->SetUVRect({0, InWholePixels(lineDrift_, tall), 1, h / kLineRepeat});
  }
}

// [SECTION] field

float FruitsGameLogic::FieldLeft() const {
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  return GetNode()->LocalToWorld().MultiplyPoint({min.x, min.y, 0}).x;
}

float FruitsGameLogic::FieldRight() const {
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  return GetNode()->LocalToWorld().MultiplyPoint({min.x + size.x, min.y, 0}).x;
}

float FruitsGameLogic::FieldBottom() const {
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  return GetNode()->LocalToWorld().MultiplyPoint({min.x, min.y, 0}).y;
}

// [SECTION] ending and retry

void FruitsGameLogic::ToResult() {
  gameEnd = true;
  if (resultShown_) return;  // the checkout and the delayed step after a win show it once
  resultShown_ = true;
  if (line) line->SetActive(false);
  if (FruitsGameView* v = View()) v->ToResult(curScore, curScore >= passScore);
}

void FruitsGameLogic::ReTry(Node* button) {
  if (gameEnd) return;
  if (fruitsRoot)
    for (int i = 0; i < fruitsRoot->ChildCount(); ++i) Node::Destroy(fruitsRoot->GetChild(i));
  curFriuts = nullptr;
  curFriutsRigidBody = nullptr;
  pressTracked_ = false;
  SpawnFruits();
  CheckScore();
  if (button) Tween::Rotate(button, {0, 0, -360}, 1, RotateMode::WorldAxisAdd);
}

void FruitsGameLogic::ReTryByPath(const std::string& buttonPath) {
  FruitsGameView* v = View();
  Node* root = v ? v->GetNode() : GetNode();
  ReTry(buttonPath.empty() ? nullptr : root->Find(buttonPath));
}

}  // namespace vz
