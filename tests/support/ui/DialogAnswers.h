#pragma once
// A dialog runner for the program's services that answers every dialog of
// one class through `answer` and cancels any other.
#include <QDialog>
#include <functional>

template <class Dialog>
std::function<int(QDialog&)> answering(std::function<int(Dialog&)> answer)
{
    return [answer = std::move(answer)](QDialog& dialog) {
        auto* wanted = dynamic_cast<Dialog*>(&dialog);
        return wanted ? answer(*wanted) : int(QDialog::Rejected);
    };
}
