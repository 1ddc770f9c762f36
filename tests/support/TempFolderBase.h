/*
 * Gives each fixture a fresh base folder that lives as long as the fixture, points the program's
 * temporary folder into it, and offers byte-level helpers for the files put there. Members are
 * built in declaration order, so the folder exists before the override names it, and the override
 * is in force before folder is read.
 */
#pragma once
// Points the program's temporary folder at a fresh folder of the test's own
// and back afterwards, with helpers for the files put there.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gbk/GbkCodec.h"
#include "platform/tempfolder/TempFolder.h"

// Returns the GBK bytes of a UTF-8 literal, so expected file contents can be written as readable
// text.
inline std::string gbk(const char* utf8)
{
    std::string out;
    GbkCodec::fromUtf8(utf8, out);
    return out;
}

struct TempFolderBase {
    QTemporaryDir base;
    TempFolder::BaseOverride inBase{base.path().toStdString()};
    std::string folder = TempFolder::path();  // with its trailing separator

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
    // Reads four bytes as little-endian: 01 00 00 00 gives 1. The unsigned parts are joined before
    // the cast, so FF FF FF FF gives -1.
    static std::int32_t int32At(const QByteArray& b, int offset)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + offset);
        return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                            | std::uint32_t(p[3]) << 24);
    }
    static bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
};
