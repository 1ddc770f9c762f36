/*
 * Both links share this base: the session owns at most one received-data file at a time. cancel
 * stops the timers. finish does the same and also reports the outcome.
 */
#include "LinkSession.h"

#include "platform/tempfolder/TempFolder.h"

LinkSession::LinkSession(QObject* parent) : QObject(parent) {}

LinkSession::~LinkSession()
{
    closeDataFile();
}

bool LinkSession::createDataFile()
{
    // Any file left by an earlier start is closed first, so a second start never leaves the first
    // file open.
    closeDataFile();
    m_pDataFile = TempFolder::createPrivateFile(TempFolder::kReceivedDataName);
    return m_pDataFile != nullptr;
}

bool LinkSession::closeDataFile()
{
    if (!m_pDataFile)
        return true;
    const bool written = !std::ferror(m_pDataFile);
    const bool closed = std::fclose(m_pDataFile) == 0;
    m_pDataFile = nullptr;
    return written && closed;
}

void LinkSession::finish(bool accepted)
{
    m_ended = true;
    stopTimers();
    emit finished(accepted);
}

void LinkSession::cancel()
{
    m_ended = true;
    stopTimers();
}
