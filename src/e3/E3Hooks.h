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
// Sets the E3 cells an account's E3 routing is checked against (core/RoutingCodes.h): the codes
// and breakdown lines whose routed amounts the computation's transfer takes (isRoutedCell).
// installStartupHooks calls it.
void installRoutingCodes();

}  // namespace vlt::e3
