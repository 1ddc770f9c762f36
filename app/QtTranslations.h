#pragma once
// Qt's own texts (file dialogs, standard buttons, the text fields' context
// menu) in Chinese: Qt's translation catalogue, from Qt's translations
// folder or, for a build shipped with its libraries, from the
// "translations" folder beside the program.
class QCoreApplication;
class QTranslator;

class CQtTranslations {
public:
    // Installs the catalogue into the application (which owns it); nullptr
    // when none is found. Call it before the first window is made.
    static QTranslator* install(QCoreApplication& application);
};
