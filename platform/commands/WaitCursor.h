#pragma once
// The wait cursor for as long as the object lives: for work on the
// interface thread that can take noticeable time (big files, mass edits).
// Made after any question is answered, so questions keep the usual pointer.
#include <QApplication>

class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
