/*
 * Turns the device's answers about its own firmware update into values: the status is cut from an
 * answer's second field and then matched against a fixed phrase table, while the return code is
 * read from the whole answer. The functions keep no state.
 */
#include "device/fotaanswers.h"

#include "device/answers.h"

namespace Answers {

std::optional<QByteArray> parseFotaStatus(const QByteArray &answer)
{
    const QList<QByteArray> f = fields(answer);
    // Fewer than two fields gives nullopt, so a missing status is told apart from a present but
    // empty one.
    if (f.size() < 2)
        return std::nullopt;
    return f.at(1).trimmed();
}

FotaStatus classifyFotaStatus(const QByteArray &status)
{
    // Entries are tried top to bottom and the first phrase found wins, so "idle, install failed"
    // counts as InProgress.
    static const struct
    {
        const char *words;
        FotaStatus meaning;
    } kOrder[] = {
        {"detecting", FotaStatus::InProgress},
        {"found new version", FotaStatus::InProgress},
        {"downloading", FotaStatus::InProgress},
        {"download successed", FotaStatus::InProgress},
        {"installing", FotaStatus::InProgress},
        {"idle", FotaStatus::InProgress},
        {"Get the APN Failed", FotaStatus::ApnFailed},
        {"detect failed", FotaStatus::DetectFailed},
        {"no new version", FotaStatus::UpToDate},
        {"download failed", FotaStatus::DownloadFailed},
        {"download pending", FotaStatus::DownloadPending},
        {"install failed", FotaStatus::InstallFailed},
        {"Firmware upgrade timeout", FotaStatus::InstallFailed},
        {"install successed", FotaStatus::Completed},
        {"Firmware update completed", FotaStatus::Completed},
    };
    for (const auto &entry : kOrder) {
        if (status.contains(entry.words))
            return entry.meaning;
    }
    // An empty status matches no phrase and lands here.
    return FotaStatus::Unknown;
}

bool fotaFoundNewVersion(const QByteArray &status)
{
    return status.contains("found new version");
}

FotaRetCode parseFotaRetCode(const QByteArray &answer)
{
    // Checked first: an answer holding both phrases counts as NetworkInaccess.
    if (answer.contains("network inaccess"))
        return FotaRetCode::NetworkInaccess;
    if (answer.contains("invalid URL"))
        return FotaRetCode::InvalidUrl;
    return FotaRetCode::Other;
}

} // namespace Answers
