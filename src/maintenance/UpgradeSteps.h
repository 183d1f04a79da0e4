#pragma once
// The steps of the start-up data upgrade, in the order they run, and each step on its own (for
// the tests and the benchmarks). Each step runs while its marker is missing from the data root;
// it brings the shared tables and the databases of every company and fiscal year to what this
// version expects.
#include <vector>

#include "core/startup/StartupHooks.h"

namespace vlt::maintenance {

std::vector<UpgradeStep> upgradeSteps();

// TfiMain.UpgradeTo20210131 (marker "CnvVer20210131.ini"): the myDATA columns of the shared
// tables and of every company's branches and documents, and the accounts, document types,
// scenario and special taxes of the myDATA classification.
void UpgradeTo20210131(UpgradeContext& ctx);
// TfiMain.ConvertE3Year2021 (marker "tblE32021Convered.txt"): the stored E3 declarations of the
// earlier record layout in the current one.
void ConvertE3Year2021(UpgradeContext& ctx);
// TfiMain.UpgradeTo20211020 (marker "CnvVer20211020.ini"): the documents' myDATA marks.
void UpgradeTo20211020(UpgradeContext& ctx);
// TfiMain.UpgradeTo20220426 (marker "CnvVer20220426.ini"): the lines' VAT exemption.
void UpgradeTo20220426(UpgradeContext& ctx);

// The step messages, as the program shows them.
namespace upgrademsg {
QString step1Failed();
QString e3Failed();
QString step3Company(const QString& companyFolder);
QString step3Failed();
QString step4Company(const QString& companyFolder);
QString step4Failed();
}  // namespace upgrademsg

}  // namespace vlt::maintenance
