#pragma once

namespace engine {
class Node;
}
class GrownupGate;

// Reads the grown-up gate open on the running scene as a grown-up would, for the tests
// that pass it or fail it.
namespace gametest {

// The open gate, or null.
GrownupGate* openGate();
// The answer button holding the sum (right) or one of the others; null without a gate.
engine::Node* gateAnswer(bool right);

}  // namespace gametest
