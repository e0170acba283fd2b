// A node template, built with every component the game registers, as screens are loaded.
// A template either builds or names what is wrong; a built one copies and goes away
// cleanly (copies are made under a hidden node, so no component wakes up).

#include "FuzzSupport.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::fuzz::GameApp();
  std::string error;
  auto prefab = vz::Prefab::FromJson(std::string(vz::fuzz::Text(data, size)), "Views/Fuzz.prefab.json", &error);
  if (!prefab && error.empty()) vz::fuzz::Broken("a template was refused without a reason");
  if (prefab) {
    vz::Node* shelf = vz::Node::Create("FuzzShelf");
    shelf->SetActive(false);
    vz::Node* copy = prefab->Instantiate(shelf);
    if (!copy) vz::fuzz::Broken("a built template gave no copy");
    vz::Node::Destroy(shelf);
  }
  prefab.reset();
  vz::Scene::Get().FlushDestroys();
  return 0;
}
