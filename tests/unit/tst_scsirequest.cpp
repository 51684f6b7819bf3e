// The SCSI pass-through of the CD-ROM mode switch: the request blocks byte for byte in the
// layouts of 32-bit and 64-bit Windows and of Linux' SG_IO header, what a reply means, and
// the real system calls on nodes that are no SCSI drive.
#include "platform/scsi.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace platform::scsi;

Q_DECLARE_METATYPE(platform::scsi::Result)

namespace {

QByteArray bytes(const std::vector<std::uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), int(v.size()));
}

// A block as hexadecimal text (blanks for the reader only) followed by `zeros` zero bytes.
QByteArray hexThenZeros(const char *hex, int zeros)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', "")) + QByteArray(zeros, '\0');
}

} // namespace

class TestScsiRequest : public QObject
{
    Q_OBJECT

private slots:
    void passThroughBlock_data();
    void passThroughBlock();
    void sgIoHeaderBytes_data();
    void sgIoHeaderBytes();
    void sgIoAnswerRead();
    void unusableRequests();
    void outcome_data();
    void outcome();
    void realCallsOnNodesThatAreNoDrive_data();
    void realCallsOnNodesThatAreNoDrive();
    void doubleSeesTheBuiltHeader();
    void accessDenied();
};

void TestScsiRequest::passThroughBlock_data()
{
    QTest::addColumn<int>("layoutBits");
    QTest::addColumn<quint64>("dataBuffer");
    QTest::addColumn<QByteArray>("expected");

    // Length 44, CdbLength 8, SenseInfoLength 128, DataIn 1, 128 bytes, 30 s, the receive
    // buffer's address, the sense buffer at 44, the command; then 128 bytes of sense buffer.
    QTest::newRow("32-bit Windows: 44 + 128 bytes")
        << 32 << quint64(0x12345678)
        << hexThenZeros("2c00 00 00 00 00 08 80 01 000000 80000000 1e000000 78563412 2c000000"
                        "11ee0101 00010000 00000000 00000000",
                        128);
    // The pointer is 8-byte aligned: 4 bytes of padding after TimeOutValue, SenseInfoOffset
    // at 32, Cdb at 36, 4 bytes of padding at the end.
    QTest::newRow("64-bit Windows: 56 + 128 bytes")
        << 64 << quint64(0x1122334455667788)
        << hexThenZeros("3800 00 00 00 00 08 80 01 000000 80000000 1e000000 00000000"
                        "8877665544332211 38000000 11ee0101 00010000 00000000 00000000"
                        "00000000",
                        128);
}

void TestScsiRequest::passThroughBlock()
{
    QFETCH(int, layoutBits);
    QFETCH(quint64, dataBuffer);
    QFETCH(QByteArray, expected);
    const PassThroughLayout &layout = layoutBits == 32 ? kPassThrough32 : kPassThrough64;
    const auto block = passThroughDirectBlock(layout, modeSwitchCommand(), dataBuffer);
    QCOMPARE(int(block.size()), int(layout.size + kSenseLength));
    QCOMPARE(bytes(block).toHex(' '), expected.toHex(' '));
}

void TestScsiRequest::sgIoHeaderBytes_data()
{
    QTest::addColumn<int>("pointerBits");
    QTest::addColumn<QByteArray>("expected");

    // interface_id 'S', dxfer_direction -3, cmd_len 8, mx_sb_len 128, dxfer_len 128, the data,
    // command and sense buffers, timeout 30000 ms; everything the kernel writes back is zero.
    QTest::newRow("64-bit Linux: 88 bytes")
        << 64
        << hexThenZeros("53000000 fdffffff 08 80 0000 80000000 0807060504030201"
                        "1817161514131211 2827262524232221 30750000",
                        88 - 44);
    QTest::newRow("32-bit Linux: 64 bytes")
        << 32
        << hexThenZeros("53000000 fdffffff 08 80 0000 80000000 04030201 14131211 24232221"
                        "30750000",
                        64 - 32);
}

void TestScsiRequest::sgIoHeaderBytes()
{
    QFETCH(int, pointerBits);
    QFETCH(QByteArray, expected);
    const SgIoLayout &layout = pointerBits == 32 ? kSgIo32 : kSgIo64;
    const auto header =
        pointerBits == 32
            ? sgIoHeader(layout, modeSwitchCommand(), 0x01020304, 0x11121314, 0x21222324)
            : sgIoHeader(layout, modeSwitchCommand(), 0x0102030405060708, 0x1112131415161718,
                         0x2122232425262728);
    QCOMPARE(bytes(header).toHex(' '), expected.toHex(' '));
}

void TestScsiRequest::sgIoAnswerRead()
{
    // What the kernel writes back: status 2 (CHECK CONDITION), host status 7, driver status
    // 8, 100 bytes not transferred, info 1 (not SG_INFO_OK).
    auto header = sgIoHeader(kSgIo64, modeSwitchCommand(), 1, 2, 3);
    header[64] = 0x02;
    header[68] = 0x07;
    header[70] = 0x08;
    header[72] = 100;
    header[80] = 0x01;
    const SgIoAnswer answer = sgIoAnswer(kSgIo64, header);
    QCOMPARE(int(answer.status), 2);
    QCOMPARE(int(answer.hostStatus), 7);
    QCOMPARE(int(answer.driverStatus), 8);
    QCOMPARE(answer.resid, 100);
    QCOMPARE(answer.info & kSgInfoOkMask, 1u);
    // A header too short for the layout reads as nothing written.
    QCOMPARE(int(sgIoAnswer(kSgIo64, std::vector<std::uint8_t>(40, 0xff)).status), 0);
}

void TestScsiRequest::unusableRequests()
{
    Command empty = modeSwitchCommand();
    empty.cdb.clear();
    Command tooLong = modeSwitchCommand();
    tooLong.cdb.assign(17, 0x11);
    for (const Command &command : {empty, tooLong}) {
        QVERIFY(passThroughDirectBlock(kPassThrough64, command, 1).empty());
        QVERIFY(sgIoHeader(kSgIo64, command, 1, 2, 3).empty());
    }
    // A 16-byte command is the longest there is.
    Command longest = modeSwitchCommand();
    longest.cdb.assign(16, 0x22);
    QCOMPARE(int(passThroughDirectBlock(kPassThrough32, longest, 1).at(6)), 16);
    // An address that a 32-bit process cannot have.
    QVERIFY(passThroughDirectBlock(kPassThrough32, modeSwitchCommand(), 0x100000000).empty());
    QVERIFY(sgIoHeader(kSgIo32, modeSwitchCommand(), 1, 0x100000000, 3).empty());
}

void TestScsiRequest::outcome_data()
{
    QTest::addColumn<int>("openError");
    QTest::addColumn<int>("controlError");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("transportOk");
    QTest::addColumn<platform::scsi::Result>("result");
    QTest::addColumn<int>("errorCode");

    QTest::newRow("taken: status GOOD") << 0 << 0 << 0 << true << Result::Accepted << 0;
    QTest::newRow("no drive to open") << ENOENT << 0 << 0 << true << Result::OpenFailed << ENOENT;
    QTest::newRow("no right to open") << EACCES << 0 << 0 << true << Result::OpenFailed << EACCES;
    QTest::newRow("the system refuses the request")
        << 0 << EPERM << 0 << true << Result::ControlFailed << EPERM;
    QTest::newRow("the device refuses the command: CHECK CONDITION")
        << 0 << 0 << 2 << true << Result::Rejected << 0;
    QTest::newRow("the device is busy") << 0 << 0 << 8 << true << Result::Rejected << 0;
    QTest::newRow("the transport failed, status GOOD")
        << 0 << 0 << 0 << false << Result::Rejected << 0;
}

void TestScsiRequest::outcome()
{
    QFETCH(int, openError);
    QFETCH(int, controlError);
    QFETCH(int, status);
    QFETCH(bool, transportOk);
    QFETCH(platform::scsi::Result, result);
    QFETCH(int, errorCode);
    DeviceReply reply;
    reply.openError = openError;
    reply.controlError = controlError;
    reply.scsiStatus = static_cast<std::uint8_t>(status);
    reply.transportOk = transportOk;
    reply.bytesReturned = 128;
    const Outcome outcome = detail::outcomeOf(reply);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.errorCode, errorCode);
    QCOMPARE(int(outcome.scsiStatus), status);
    QCOMPARE(outcome.bytesReturned, 128u);
}

void TestScsiRequest::realCallsOnNodesThatAreNoDrive_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<platform::scsi::Result>("result");
    QTest::addColumn<int>("errorCode");

    QTest::newRow("missing node: the open fails") << false << Result::OpenFailed << ENOENT;
    QTest::newRow("a plain file: SG_IO is refused") << true << Result::ControlFailed << ENOTTY;
}

void TestScsiRequest::realCallsOnNodesThatAreNoDrive()
{
    QFETCH(bool, exists);
    QFETCH(platform::scsi::Result, result);
    QFETCH(int, errorCode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString node = dir.filePath("sr9");
    if (exists) {
        QFile file(node);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const std::string path = devicePathOf('E', node.toStdString());
    QCOMPARE(QString::fromStdString(path), node); // the node, not a drive letter
    const Outcome outcome = passThroughDataIn(path, modeSwitchCommand());
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.errorCode, errorCode);
}

void TestScsiRequest::doubleSeesTheBuiltHeader()
{
    DeviceCall seen;
    setDeviceCallForTests([&](const DeviceCall &call) {
        seen = call;
        DeviceReply reply;
        reply.scsiStatus = 2;
        return reply;
    });
    const Outcome outcome = passThroughDataIn("/dev/sr0", modeSwitchCommand());
    setDeviceCallForTests({});

    QCOMPARE(outcome.result, Result::Rejected);
    QCOMPARE(QString::fromStdString(seen.devicePath), QString("/dev/sr0"));
    QCOMPARE(bytes(seen.cdb).toHex(), QByteArray("11ee010100010000"));
    // Exactly the header the builder makes for this call's own buffers: the addresses are
    // read back from it, every other byte is compared.
    QCOMPARE(int(seen.request.size()), int(kSgIoNative.size));
    auto address = [&](std::size_t offset) {
        quint64 value = 0;
        for (std::size_t i = 0; i < kSgIoNative.pointerSize; ++i)
            value |= quint64(seen.request[offset + i]) << (8 * i);
        return value;
    };
    const std::uint64_t data = address(kSgIoNative.dxferp);
    const std::uint64_t cdb = address(kSgIoNative.cmdp);
    const std::uint64_t sense = address(kSgIoNative.sbp);
    QVERIFY(data != 0 && cdb != 0 && sense != 0);
    QCOMPARE(bytes(seen.request),
             bytes(sgIoHeader(kSgIoNative, modeSwitchCommand(), data, cdb, sense)));
}

void TestScsiRequest::accessDenied()
{
    QVERIFY(isAccessDenied(EACCES));
    QVERIFY(isAccessDenied(EPERM));
    QVERIFY(!isAccessDenied(ENOENT));
    QVERIFY(!isAccessDenied(ENOTTY));
}

QTEST_GUILESS_MAIN(TestScsiRequest)
#include "tst_scsirequest.moc"
