#pragma once
// Points the program's temporary folder at a fresh folder of the test's own
// and back afterwards, with helpers for the files put there.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/tempfolder/TempFolder.h"

struct TempFolderBase {
    QTemporaryDir base;
    std::string previous;
    std::string folder;  // with its trailing separator

    TempFolderBase()
    {
        previous = TempFolder::setBaseForTesting(base.path().toStdString());
        folder = TempFolder::path();
    }
    ~TempFolderBase() { TempFolder::setBaseForTesting(previous); }

    static QByteArray read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool write(const std::string& path, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    static QByteArray bytes(const std::vector<char>& v) { return QByteArray(v.data(), qsizetype(v.size())); }
    static bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
};
