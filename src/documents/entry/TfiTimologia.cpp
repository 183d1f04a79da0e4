#include "documents/entry/TfiTimologia.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace vlt {

TfiTimologia::TfiTimologia(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fiTimologia"));
    setWindowTitle(QStringLiteral("Καταχώριση Κινήσεων"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildLineArea());
    layout->addWidget(buildTotalsArea());
}

TfiTimologia::~TfiTimologia() = default;

void TfiTimologia::ResetDocument() {}
void TfiTimologia::ShowDocument() {}
void TfiTimologia::LoadTypeGroups(const QString&) {}
void TfiTimologia::LoadTypeHeader(const QString&) {}
void TfiTimologia::PrepareNextDocument() {}
void TfiTimologia::LockDocumentEditing() {}
void TfiTimologia::ShowStoredDocument() {}
void TfiTimologia::ShowMyDataClassification() {}
void TfiTimologia::ClearMyDataLabels() {}
void TfiTimologia::EditsChange() { Modified = true; }
void TfiTimologia::edParDateExit() {}
void TfiTimologia::edParNbrExit() {}
void TfiTimologia::edParSeiraExit() {}
void TfiTimologia::sbSelectParCatClick() {}
void TfiTimologia::edParCatExit() {}
void TfiTimologia::sbSelectTamiakiClick() {}
void TfiTimologia::btOpenParastatikoClick() {}
void TfiTimologia::btClearParastatikoClick() {}
void TfiTimologia::sbCustAfmClick() {}
void TfiTimologia::edCustAFMEnter() {}
void TfiTimologia::edCustAFMExit() {}
void TfiTimologia::editCounterparty() {}
void TfiTimologia::sbSelectSynYpokClick() {}
void TfiTimologia::edSynYpokExit() {}
bool TfiTimologia::SetCounterpartyBranch(int, const QString&) { return false; }
void TfiTimologia::sbSelectCompYpokClick() {}
void TfiTimologia::edYpokatExit() {}
bool TfiTimologia::SetCompanyBranch(int, int) { return false; }
void TfiTimologia::cbNoSynClick() {}
int TfiTimologia::ResolveVatRegime(int, int) { return 0; }
void TfiTimologia::miSaveClick() {}
void TfiTimologia::miCloseClick() { close(); }

bool TfiTimologia::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }
void TfiTimologia::closeEvent(QCloseEvent* event) { event->accept(); }
bool TfiTimologia::headerKeyPress(QObject*, QKeyEvent*) { return false; }
bool TfiTimologia::FormCloseQuery() { return true; }

}  // namespace vlt
