#pragma once
// The E3 commands of the main window.
namespace vlt {
struct StartupHooks;
class TfiMain;
}  // namespace vlt

namespace vlt::e3 {

// "Έντυπο Ε3" (acEntypoE3): the E3 window of the active fiscal year, an MDI child.
void registerE3Commands(TfiMain& fiMain);
void installStartupHooks(StartupHooks& hooks);

}  // namespace vlt::e3
