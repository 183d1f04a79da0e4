#include "documents/entry/TfiTimologia.h"

namespace vlt {

QWidget* TfiTimologia::buildLineArea() { return new QWidget(this); }
QWidget* TfiTimologia::buildTotalsArea() { return new QWidget(this); }
void TfiTimologia::PickLineAccount(int) {}
void TfiTimologia::ComputeLineFromNet(int) {}
void TfiTimologia::RecalcTotals() {}
void TfiTimologia::ComputeSpecialTaxes() {}
void TfiTimologia::RefreshLineControls(int) {}
void TfiTimologia::ColorAmountsBySign() {}
void TfiTimologia::ReadDocumentFromControls() {}
void TfiTimologia::ReadLinesFromControls() {}
void TfiTimologia::ShowLinesFromRecord() {}
void TfiTimologia::ClearLineControls() {}
void TfiTimologia::ApplyTypeMyfDefault() {}
void TfiTimologia::ClearLines() {}
void TfiTimologia::KathariExit(int) {}
void TfiTimologia::AxiaFPAExit(int) {}
void TfiTimologia::meiktiAxiaExit(int) {}
void TfiTimologia::sbMSKKClick(int) {}
void TfiTimologia::PickLineActivity(int) {}
void TfiTimologia::AutoNet(int) {}
void TfiTimologia::ToggleListParticipation(int) {}
void TfiTimologia::EditLineItem(int) {}
void TfiTimologia::miInsertClick() {}
void TfiTimologia::miCopyClick() {}
void TfiTimologia::miPasteClick() {}
void TfiTimologia::miClearClick() {}
void TfiTimologia::miDeleteClick() {}
int TfiTimologia::lineOf(const QObject*) const { return 0; }
bool TfiTimologia::lineKeyPress(int, QObject*, QKeyEvent*) { return false; }

}  // namespace vlt
