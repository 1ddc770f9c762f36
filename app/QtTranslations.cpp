/*
 * Loads Qt's Chinese catalogue from the first folder that has it, trying the folder beside the
 * program before Qt's own, and installs it.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* CQtTranslations::install(QCoreApplication& application)
{
    const QString folders[] = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    auto* translator = new QTranslator(&application);
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
    }
    // No folder had the catalogue, so the unused translator is freed.
    delete translator;
    return nullptr;
}
