/*
 * Runs a dialog through the runDialog hook when set, else modally.
 */
#include "CommandServices.h"

#include <QDialog>

int CommandServices::exec(QDialog& dialog) const
{
    return runDialog ? runDialog(dialog) : dialog.exec();
}
