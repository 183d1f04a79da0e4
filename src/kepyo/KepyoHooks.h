#pragma once
// The customer/supplier lists' part of the program: the handlers of their main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::kepyo {

void installStartupHooks(StartupHooks& hooks);
// "Καταστάσεις Πελατών - Προμηθευτών (Μ.Υ.Φ.)" and "Κατάσταση Ελέγχου Πετρελαίου Θέρμανσης".
void registerKepyoCommands(TfiMain& fiMain);

}  // namespace vlt::kepyo
