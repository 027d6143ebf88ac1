/*
 * Checks the ways to find objects and components: by name, by tag, by component type and along a
 * path of child names. The tests build small hierarchies, then rename, deactivate, disable or
 * destroy parts of them and repeat the lookups to see which results change. World-wide searches
 * follow creation order and skip whatever is inactive in the hierarchy, while searches from one
 * object follow the tree. One test covers the range of layer numbers instead.
 */
#include <gtest/gtest.h>

#include <engine/Object.h>
#include <engine/World.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;

class Marker : public engine::Component {
  ENGINE_COMPONENT(Marker)
 public:
  int id = 0;
};

class LookupTest : public JournalTest {};

TEST_F(LookupTest, FindSeesOnlyActiveObjectsByExactName) {
  Object& first = Object::Create("Station");
  Object& second = Object::Create("Station");
  Object& parent = Object::Create("Holder");
  Object& nested = Object::Create("Nested", &parent.transform());
  EXPECT_EQ(Object::Find("Station"), &first) << "the first of equal names, in creation order";
  first.SetActive(false);
  EXPECT_EQ(Object::Find("Station"), &second);
  second.SetActive(false);
  EXPECT_EQ(Object::Find("Station"), nullptr);
  EXPECT_EQ(Object::Find("station"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(Object::Find("Stat"), nullptr);
  EXPECT_EQ(Object::Find(""), nullptr);
  EXPECT_EQ(Object::Find("Nested"), &nested);
  parent.SetActive(false);
  EXPECT_EQ(Object::Find("Nested"), nullptr) << "an inactive parent hides its children";
  first.SetActive(true);
  EXPECT_EQ(Object::Find("Station"), &first);
}

TEST_F(LookupTest, FindFollowsRenamesAndKeepsCreationOrder) {
  Object& a = Object::Create("A");
  Object& b = Object::Create("B");
  b.setName("Target");
  EXPECT_EQ(Object::Find("B"), nullptr);
  EXPECT_EQ(Object::Find("Target"), &b);
  // Both objects now share a name, and the answer goes by age rather than by the time of renaming.
  a.setName("Target");
  EXPECT_EQ(Object::Find("Target"), &a) << "a renamed older object comes first";
  a.setName("A");
  EXPECT_EQ(Object::Find("Target"), &b);
  EXPECT_EQ(Object::Find("A"), &a);
  Object::Destroy(b);
  // The lookup is made after a frame because a destroyed object stays findable until the frame
  // ends.
  Step(1);
  EXPECT_EQ(Object::Find("Target"), nullptr);
}

TEST_F(LookupTest, TagsAndComponentSearches) {
  Object& root = Object::Create("Root");
  Object& child = Object::Create("Child", &root.transform());
  Object& grandchild = Object::Create("Grandchild", &child.transform());
  root.setTag("Player");
  grandchild.setTag("Player");
  // The deeper marker is added first, so results that put mid ahead of deep come from the tree and
  // creation order, not from the order of adding.
  Marker& deep = grandchild.AddComponent<Marker>();
  Marker& mid = child.AddComponent<Marker>();
  deep.id = 2;
  mid.id = 1;

  EXPECT_EQ(Object::FindWithTag("Player"), &root);
  EXPECT_EQ(Object::FindGameObjectsWithTag("Player"), (std::vector<Object*>{&root, &grandchild}));
  EXPECT_TRUE(child.CompareTag("Untagged"));
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &mid) << "depth first, nearer first";
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&mid, &deep}));
  EXPECT_EQ(grandchild.GetComponentInParent<Marker>(), &deep) << "the object itself first";
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), &mid) << "objects in creation order";
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 2u);

  // Grandchild goes inactive along with its parent, so root is the only tagged object still found.
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &mid);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(Object::FindWithTag("Player"), &root);
  EXPECT_EQ(Object::FindGameObjectsWithTag("Player").size(), 1u);
  child.SetActive(true);
  mid.setEnabled(false);
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), &deep) << "disabled components are skipped";
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &mid) << "children searches include disabled components";
  Object::Destroy(mid);
  Step(1);
  EXPECT_EQ(child.GetComponent<Marker>(), nullptr);
}

// Valid layers run from 0 to 31; a value outside goes to the nearest end, 32 to 31 and -1 to 0,
// rather than wrapping round.
TEST_F(LookupTest, LayersAreClampedToTheir32Values) {
  Object& obj = Object::Create("Layered");
  obj.setLayer(31);
  EXPECT_EQ(obj.layer(), 31);
  obj.setLayer(32);
  EXPECT_EQ(obj.layer(), 31);
  obj.setLayer(-1);
  EXPECT_EQ(obj.layer(), 0);
}

// Each part of the path names a direct child of the transform reached so far, so Panel/Needle
// takes two steps down from HUD. Unlike Object::Find, the walk also goes through inactive
// children.
TEST_F(LookupTest, TransformFindWalksAPathOfChildNames) {
  Object& hud = Object::Create("HUD");
  Object& panel = Object::Create("Panel", &hud.transform());
  Object& needle = Object::Create("Needle", &panel.transform());
  EXPECT_EQ(hud.transform().Find("Panel/Needle"), &needle.transform());
  EXPECT_EQ(hud.transform().Find("Panel"), &panel.transform());
  EXPECT_EQ(hud.transform().Find("Needle"), nullptr) << "direct children only";
  EXPECT_EQ(hud.transform().Find("Panel/Missing"), nullptr);
  panel.SetActive(false);
  EXPECT_EQ(hud.transform().Find("Panel/Needle"), &needle.transform()) << "inactive children are found";
}

}  // namespace
}  // namespace engine_tests
