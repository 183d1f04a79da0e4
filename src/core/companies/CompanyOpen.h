#pragma once
// The main window's commands on companies: create (acNewComp), open (acOpenCompany), delete
// (acDeleteCompany), switch the fiscal year (acSelectXrisi) and close (acCompClose). Their
// handlers are registered by registerCompanyOpenCommands (core/companies/CompanyCommands.h),
// which also gives the main window its StationId. The rights gates of the commands are run by
// the main window before a handler.
#include <QString>
#include <functional>

namespace vlt {

class TfiMain;

// Whether a company is open on this station.
bool companyOpen();

// Opens the company window after a company has been created (set by the subsystem that owns that
// window). Unset, the new company simply stays the current one, without a fiscal year.
std::function<void(TfiMain&)>& companyWindowOpener();

// The status bar and the commands follow the company's new state; then a failure (when given)
// is shown over the main window.
void showCompanyState(TfiMain& fiMain, const QString& failure = {});

void acNewCompExecute(TfiMain& fiMain);
void acOpenCompanyExecute(TfiMain& fiMain);
void acDeleteCompanyExecute(TfiMain& fiMain);
void acSelectXrisiExecute(TfiMain& fiMain);
void acCompCloseExecute(TfiMain& fiMain);

}  // namespace vlt
