#!/usr/bin/env bash
# Saves pictures of the main window and the company window as they show under a virtual X
# display, for a person to check: screens/main-window-no-company.png,
# screens/main-window-company.png, screens/companywindow-page1.png (the whole of the first page)
# screens/companywindow-page2.png, and the counterparty editor, the special-tax editor and the
# inventory window (counterparty-editor.png, special-taxes.png, inventory.png), the chart of
# accounts and the account picker (chart-window.png, account-picker.png), and the inventory
# book as PDF, plain and on the certified form, and the document entry window holding a document
# and the document list (entry-window.png, document-list.png), the fixed-asset manager and its
# dialogs (fixed-assets.png, fixed-asset-editor.png, fixed-asset-depreciation.png,
# fixed-asset-sale.png), the budget window and its item editor (budget.png,
# budget-item-editor.png), the version check's failure dialog (no-connection.png), and the form
# replicas M2 (page 1) and the solemn declaration with their printed pages (form-m2-page1.png,
# form-n1599.png and their .pdf files).
# It needs a virtual X server, which the set-up does not install (every test runs offscreen):
# without xvfb-run it says which packages to install and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
  echo "scripts/screenshot.sh needs xvfb-run: install the packages xvfb and xauth (apt-get install xvfb xauth)." >&2
  exit 1
fi
bash scripts/build.sh
out="${1:-$PWD/screens}"
mkdir -p "$out"
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_core --gtest_filter='MainWindow.Screenshot:CompanyWindow.Screenshot'
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_reference --gtest_filter='ReferenceScreens.*'
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_documents --gtest_filter='DocumentRoad.Screenshot'
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_assets --gtest_filter='AssetManager.Screenshot'
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_budget --gtest_filter='BudgetWindow.Screenshot'
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_maintenance --gtest_filter='NewVersion.FailureDialogScreenshot'
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_kepyo --gtest_filter='RegistryForms.Screenshot'
# The newest F2 window's portal tab with the test portal laid over its panel (f2-2016-portal.png).
VELTRANO_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/tests/test_portal --gtest_filter='WebPortal.TheNewestF2TabSignsInFillsAndLogsOutOnClose'
echo "pictures in $out"
