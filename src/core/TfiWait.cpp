/*
 * Builds the wait window: a progress bar from 0 to 100 in a fixed, application-modal dialog.
 * m_cursor makes sure each wait cursor it sets is restored exactly once, on hide or on
 * destruction. The window refuses close requests and Escape, so only the code running the work can
 * hide it.
 */
#include "core/TfiWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vlt {

TfiWait::TfiWait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("fiWait"));
    setWindowTitle(QStringLiteral("Παρακαλώ περιμένετε ...."));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(294, 87);
    auto* lay = new QVBoxLayout(this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    lay->addStretch();
    lay->addWidget(ProgressBar);
    lay->addStretch();
}

TfiWait::~TfiWait() {
    // A window destroyed while still shown restores the cursor it set.
    if (m_cursor) QApplication::restoreOverrideCursor();
}

void TfiWait::setPosition(int position) {
    ProgressBar->setValue(position);
    // Repaints happen without user input, and only while the window is visible.
    if (isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfiWait::showEvent(QShowEvent* e) {
    // The flag stops a second show from pushing a second override cursor.
    if (!m_cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
    QDialog::showEvent(e);
}

void TfiWait::hideEvent(QHideEvent* e) {
    if (m_cursor) {
        QApplication::restoreOverrideCursor();
        m_cursor = false;
    }
    QDialog::hideEvent(e);
}

void TfiWait::closeEvent(QCloseEvent* e) { e->ignore(); }

void TfiWait::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;  // the run decides when the window goes
    QDialog::keyPressEvent(e);
}

}  // namespace vlt
