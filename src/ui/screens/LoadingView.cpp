/*
 * Runs the start screen up to its start button: Awake animates the logo, Start opens the map view,
 * and Update fills the bar with elapsed time until FinishBar swaps it for the button.
 */
#include "ui/screens/LoadingView.h"

#include <algorithm>

#include "core/BuildSettings.h"
#include "engine/app/Application.h"
#include "engine/foundation/Time.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/widgets/Scrollbar.h"
#include "ui/ViewManager.h"

namespace vz {

void LoadingView::Awake() {
  if (PGBar) PGBar->SetSize(0);
  if (!logo) return;
  Sequence seq = Sequence::Create();
  seq.AppendInterval(0.2f);
  seq.Append(Tween::Fade(logo, 1, 1));
  seq.Join(Tween::Scale(logo->GetNode(), 1.0f, 1).SetEase(Ease::OutBounce));
}

void LoadingView::Start() {
  // Drawn this frame: the window's first picture (the boot's frames were not shown).
  if (Application* app = Application::Current()) app->FirstScreenReady();
  // The map opens beneath the loading screen, ready when the start button uncovers it.
  ViewManager::OpenView(ViewType::MainView, {});
}

void LoadingView::Update() {
  if (!PGBar) return;
  // With _step at 3, a 0.03 s frame adds 0.01; the clamp keeps a long frame from overshooting.
  PGBar->SetSize(std::clamp(PGBar->size() + Time::deltaTime / _step, 0.0f, 1.0f));
  // The button stays inactive while the bar shrinks, so without finishing_ each frame would start
  // another tween.
  if (PGBar->size() >= 1 && beginGame && !beginGame->ActiveSelf() && !finishing_) FinishBar();
}

void LoadingView::FinishBar() {
  finishing_ = true;
  // The view may be gone when the tween completes, so the callback holds a Ref and checks it.
  Ref<LoadingView> self(this);
  Tween::ScaleX(PGBar->GetNode(), 0, 0.2f).OnComplete([self] {
    LoadingView* v = self.Get();
    if (!v) return;
    v->PGBar->GetNode()->SetActive(false);
    v->beginGame->SetActive(true);
    Tween::Scale(v->beginGame, 1.0f, 0.15f).SetEase(Ease::OutBounce);
  });
}

void LoadingView::ShowAgreement() { Application::OpenURL(BuildSettings::kUserAgreementUrl); }

void LoadingView::ShowPrivacy() {
  bool android = Application::Platform() == RuntimePlatform::Android;
  Application::OpenURL(android ? BuildSettings::kPrivacyUrlAndroid : BuildSettings::kPrivacyUrlOther);
}

}  // namespace vz
