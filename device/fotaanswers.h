#pragma once

#include <QByteArray>

#include <optional>

// Pure parsers of the answers about the device's own over-the-air update. Each takes the
// answer bytes as SendAT returned them.
namespace Answers {

// at+mgop=dbget,fota_curr_istatus: "\r\n+MGOP: dbget\r\nfota_curr_istatus,downloading\r\n\r\n
// OK\r\n". The status is field 1 (the answer cut before its first "OK", trimmed, split at
// ","), trimmed; it may be empty. nullopt with fewer than two fields.
std::optional<QByteArray> parseFotaStatus(const QByteArray &answer);

// Where an update stands, by the words of its status.
enum class FotaStatus
{
    InProgress,      // detecting, found new version, downloading, download successed,
                     // installing, idle
    ApnFailed,       // Get the APN Failed
    DetectFailed,    // detect failed
    UpToDate,        // no new version
    DownloadFailed,  // download failed
    DownloadPending, // download pending
    InstallFailed,   // install failed, Firmware upgrade timeout
    Completed,       // install successed, Firmware update completed
    Unknown,         // anything else: not final
};
// The words are looked for in this order, case-sensitive, anywhere in the status; the first
// found decides ("download successed" is in progress although it holds "download").
FotaStatus classifyFotaStatus(const QByteArray &status);

// The device has found new firmware on its update server (it downloads it next).
bool fotaFoundNewVersion(const QByteArray &status);

// Why the device could not look for an update.
enum class FotaRetCode
{
    NetworkInaccess, // "network inaccess"
    InvalidUrl,      // "invalid URL"
    Other,
};
// at+mgop=dbget,fota_retcode: "\r\n+MGOP: dbget\r\nfota_retcode,network inaccess\r\n\r\nOK
// \r\n". The words are looked for in the whole answer, "network inaccess" first.
FotaRetCode parseFotaRetCode(const QByteArray &answer);

} // namespace Answers
