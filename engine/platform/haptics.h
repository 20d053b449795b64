#pragma once
// Haptics: short rumbles on the game controllers that are open. Process-wide, as SDL's devices
// are: the window opens controllers as they are plugged in, and a run without a window or without
// controllers plays nothing and reports nothing. Main thread only.

namespace Engine::Haptics {

/// The global switch, on at start-up; while off, every haptic is dropped.
void SetEnabled(bool enabled);
bool IsEnabled();

/// One light impact (a short, soft rumble of both motors) on every open game controller, while
/// the switch is on. A controller that cannot rumble is skipped.
void PlayLightImpact();

}  // namespace Engine::Haptics
