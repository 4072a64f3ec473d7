/*
 * Looks for the gate among the running scene's direct children only, then walks the gate's whole
 * subtree for an answer whose tag equals, or differs from, the question's sum.
 */
#include "testsupport/GrownupGateProbe.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/kit/GrownupGate.h"

namespace gametest {

namespace {

engine::Node* findAnswer(engine::Node* node, int sum, bool right) {
    // With a sum of 12 and `right` false, this gives the first answer in pre-order not tagged 12;
    // the name test keeps other nodes from passing as wrong answers.
    if (node->getName() == "gate_answer" && (node->getTag() == sum) == right) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findAnswer(child, sum, right)) return found;
    return nullptr;
}

}  // namespace

GrownupGate* openGate() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* gate = dynamic_cast<GrownupGate*>(child)) return gate;
    return nullptr;
}

engine::Node* gateAnswer(bool right) {
    GrownupGate* gate = openGate();
    return gate ? findAnswer(gate, gate->question().sum(), right) : nullptr;
}

}  // namespace gametest
