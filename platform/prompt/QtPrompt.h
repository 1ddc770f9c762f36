#pragma once
#include "Prompt.h"

// The real prompt: a modal QMessageBox.
class QtPrompt : public Prompt {
public:
    int show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
};
