#pragma once
// Long work behind a modal box: the work runs on a worker thread while the
// interface thread keeps the window painted and shows the box, at once or,
// for work that is usually quick, after a delay; until then the window
// ignores input. An exception that ends the work does not end the program:
// it becomes the reason the command shows.
#include <QString>
#include <functional>

class QDialog;

class LongWork {
public:
    struct Box {
        QDialog& dialog;
        // How long the work may run before the box shows.
        int showAfterMs = 0;
        // Called on the interface thread while the work runs: progress and
        // cancelling.
        std::function<void()> tick = {};
    };

    // Runs `work`, which must not touch widgets, and returns when it has
    // finished: an empty string, or the reason (WorkerFailure) when it threw.
    // The box is hidden again at the end.
    static QString run(const Box& box, const std::function<void()>& work);
};
