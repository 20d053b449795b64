#pragma once
// Each analytics event carries an id of its own, made when it is recorded and kept with it in
// the outbox, so that a batch sent twice (an exit that could not wait for its answer, a crash
// between the answer and the removal of its file) carries the same ids twice and the server can
// drop the copy.

#include <string>

namespace Engine {

/// A random (version 4) UUID in lower-case text, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx": 122 bits
/// from the system's generator through libsodium, so that no two events of any devices share one
/// in practice. Safe from any thread.
std::string NewEventId();

}  // namespace Engine
