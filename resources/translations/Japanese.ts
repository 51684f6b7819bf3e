<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>BackupHistory</name>
    <message>
        <location filename="../../pages/system/backuphistory.cpp" line="+50"/>
        <source>Backup History</source>
        <translation>バックアップ履歴</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There are no backup files in %1.</source>
        <translation>%1 にバックアップファイルはありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The backup files in %1, newest first.</source>
        <translation>%1 のバックアップファイルです (新しい順)。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Date</source>
        <translation>日時</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Device IMEI</source>
        <translation>デバイスの IMEI</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Compare…</source>
        <translation>比較…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show in folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>DeviceNotices</name>
    <message>
        <location filename="../../app/devicenotices.cpp" line="+71"/>
        <source>router mode</source>
        <translation>ルーターモード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>USB modem mode</source>
        <translation>USB モデムモード</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device connected</source>
        <translation>デバイスの接続</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is ready.</source>
        <translation>%1 の準備ができました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is ready (%2).</source>
        <translation>%1 の準備ができました（%2）。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Device removed</source>
        <translation>デバイスの取り外し</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 was removed.</source>
        <translation>%1 が取り外されました。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>SIM PUK required</source>
        <translation>SIM PUK が必要です</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The SIM is blocked. Enter its PUK in Link Panel.</source>
        <translation>SIM がロックされています。Link Panel で PUK を入力してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM PIN required</source>
        <translation>SIM PIN が必要です</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The SIM waits for its PIN. Enter it in Link Panel.</source>
        <translation>SIM が PIN の入力を待っています。Link Panel で入力してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Firmware update finished</source>
        <translation>ファームウェアの更新完了</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device restarts with its new firmware.</source>
        <translation>デバイスは新しいファームウェアで再起動します。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Firmware update failed</source>
        <translation>ファームウェアの更新失敗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Link Panel to see what happened.</source>
        <translation>詳しくは Link Panel を開いてご確認ください。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Firmware update available</source>
        <translation>ファームウェアの更新があります</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device found new firmware and is downloading it.</source>
        <translation>デバイスが新しいファームウェアを見つけ、ダウンロードしています。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Firmware update timed out</source>
        <translation>ファームウェアの更新タイムアウト</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The local firmware update did not end in time. Check the device and try again.</source>
        <translation>ローカルのファームウェア更新が時間内に終わりませんでした。デバイスを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <source>Device removed during the update</source>
        <translation>更新中にデバイスが取り外されました</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Reconnect the device to continue the firmware update.</source>
        <translation>デバイスを再接続すると、ファームウェアの更新が続行されます。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reconnect the device and start the firmware update again.</source>
        <translation>デバイスを再接続して、ファームウェアの更新をやり直してください。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Network changed</source>
        <translation>ネットワークの変更</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device now uses %1.</source>
        <translation>デバイスは %1 を使用しています。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>USB power insufficient</source>
        <translation>USB 給電不足</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The USB port gives the device too little power. Connect it to a port that supplies more.</source>
        <translation>USB ポートからデバイスへの給電が不足しています。給電能力の高いポートに接続してください。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Service restored</source>
        <translation>圏内に復帰</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device has service again.</source>
        <translation>デバイスが再び通信できるようになりました。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>No service</source>
        <translation>圏外</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device has had no service for more than 30 seconds.</source>
        <translation>デバイスが 30 秒以上圏外になっています。</translation>
    </message>
</context>
<context>
    <name>Home</name>
    <message>
        <location filename="../../pages/home/home.ui" line="+39"/>
        <source>Device Information </source>
        <translation>デバイス情報 </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mode:</source>
        <translation>モード:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Phone Number :</source>
        <translation>電話番号 :</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>IMEI:</source>
        <translation>IMEI:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Connection Status </source>
        <translation>接続状態 </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Status:</source>
        <translation>状態:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Error Code : </source>
        <translation>エラーコード : </translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Version </source>
        <translation>バージョン </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>FW Version : </source>
        <translation>FW バージョン : </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Utility Version : </source>
        <translation>ユーティリティ バージョン : </translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The signal over time, live mode for aiming the antenna, CSV export</source>
        <translation>電波の推移、アンテナの向きを合わせるためのライブ表示、CSV への書き出し</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Signal...</source>
        <translation>電波...</translation>
    </message>
    <message>
        <location filename="../../pages/home/home.cpp" line="+270"/>
        <source>Disconnected</source>
        <translation>切断</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connected</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <location filename="../../pages/home/homereaders.cpp" line="+151"/>
        <source>SIM Card Working Normally</source>
        <translation>SIM カードは正常に動作しています</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SIM PIN required</source>
        <translation>SIM PIN の入力が必要です</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SIM PUK required</source>
        <translation>SIM PUK の入力が必要です</translation>
    </message>
    <message>
        <location filename="../../pages/home/home.cpp" line="-26"/>
        <source>Router</source>
        <translation>ルーター</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Modem</source>
        <translation>モデム</translation>
    </message>
    <message>
        <location filename="../../pages/home/stripreaders.cpp" line="+58"/>
        <source>High temperature caution (limited functionality.)</source>
        <translation>高温注意（機能制限中）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>High temperature warning (please wait until the temperature drops)</source>
        <translation>高温警告（温度が下がるまでお待ちください）</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>The network function cannot be used due to the power supply capability of the USB host.
To use the network function, connect to USB host with sufficient power supply capability.</source>
        <translation>USB ホストの給電能力が不足しているため、ネットワーク機能を使用できません。
ネットワーク機能を使用するには、十分な給電能力のある USB ホストに接続してください。</translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <location filename="../../pages/security/logindialog.ui" line="+14"/>
        <source>PIN&#x3000;Required</source>
        <translation>PIN の入力</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ME-PIN Code:</source>
        <translation>ME-PIN コード:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>SIM-PIN/PUK Code:</source>
        <translation>SIM-PIN/PUK コード:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>New PIN:</source>
        <translation>新しい PIN:</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/security/logindialog.cpp" line="+61"/>
        <source>The SIM is blocked: enter its PUK and a new SIM-PIN.</source>
        <translation>SIM がブロックされています。PUK と新しい SIM-PIN を入力してください。</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Enter any numeric 6-digit ME-PIN code.</source>
        <translation>ME-PIN コードは 6 桁の数字で入力してください。</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Confirmed the ME-PIN code.</source>
        <translation>ME-PIN コードを確認しました。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The ME-PIN could not be saved in password.ini.</source>
        <translation>ME-PIN を password.ini に保存できませんでした。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter the correct password!</source>
        <translation>正しいパスワードを入力してください。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Please enter the correct ME-PIN code.
ME-PIN number of remaining attempts:%1</source>
        <translation>正しい ME-PIN コードを入力してください。
ME-PIN の残り入力回数:%1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Enter any numeric 4-8 digits for SIM-PIN</source>
        <translation>SIM-PIN には 4～8 桁の数字を入力してください</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Unlock the SIM-PUK.</source>
        <translation>SIM-PUK でロックを解除しました。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Confirmed the SIM-PIN code.</source>
        <translation>SIM-PIN コードを確認しました。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>SIM card is no longer available.
Please contact the provider of the SIM card.</source>
        <translation>SIM カードは使用できなくなりました。
SIM カードの提供元にお問い合わせください。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Please enter the correct SIM-PIN.
SIM-PIN number of remaining attempts:%1</source>
        <translation>正しい SIM-PIN を入力してください。
SIM-PIN の残り入力回数:%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>It becomes SIM-PIN lock.
Please enter the SIM-PUK code.</source>
        <translation>SIM-PIN ロック状態になりました。
SIM-PUK コードを入力してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter the correct SIM-PUK.
SIM-PUK number of remaining attempts:%1</source>
        <translation>正しい SIM-PUK を入力してください。
SIM-PUK の残り入力回数:%1</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Are you sure to close?</source>
        <translation>終了してもよろしいですか？</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The upper limit of ME-PIN code retries has been reached. 
Close Link Panel</source>
        <translation>ME-PIN コードの入力回数が上限に達しました。
Link Panel を終了します</translation>
    </message>
</context>
<context>
    <name>MEPINDisable</name>
    <message>
        <location filename="../../pages/security/mepindisable.ui" line="+78"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/security/mepindisable.cpp" line="+31"/>
        <source>Do you want to disable the ME-PIN lock?</source>
        <translation>ME-PIN ロックを無効にしますか？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To disable the ME-PIN lock,the ME-PIN lock code must be entered correctly.
If the ME-PIN is incorrect,the ME-PIN lock disable will be canceled.</source>
        <translation>ME-PIN ロックを無効にするには、ME-PIN ロックコードを正しく入力する必要があります。
ME-PIN が正しくない場合、ME-PIN ロックの無効化は取り消されます。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ME-PIN</source>
        <translation>ME-PIN</translation>
    </message>
</context>
<context>
    <name>MEPINEnable</name>
    <message>
        <location filename="../../pages/security/mepinenable.ui" line="+88"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/security/mepinenable.cpp" line="+32"/>
        <source>Do you want to set up new ME-PIN codes?</source>
        <translation>新しい ME-PIN コードを設定しますか？</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter any numeric 6-digit ME-PIN code.
If it does not match the confirmation ME-PIN, ME-PIN enable process will canceled.
if the Auto Entry checkbox is not cheked,the device will be placed in standby waiting ME-PIN input each time it is turned on.</source>
        <translation>任意の 6 桁の数字を ME-PIN コードとして入力してください。
確認用の ME-PIN と一致しない場合、ME-PIN の有効化は取り消されます。
自動入力のチェックボックスがオフの場合、デバイスは電源を入れるたびに ME-PIN の入力待ちになります。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>New ME-PIN</source>
        <translation>新しい ME-PIN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>confirmation ME-PIN</source>
        <translation>ME-PIN（確認）</translation>
    </message>
</context>
<context>
    <name>Network</name>
    <message>
        <location filename="../../pages/network/network.ui" line="+20"/>
        <source>Network Mode</source>
        <translation>ネットワークモード</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>5G Only</source>
        <translation>5G のみ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>4G Only</source>
        <translation>4G のみ</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Subnet Mask</source>
        <translation>サブネットマスク</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dynamic</source>
        <translation>動的</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Dynamic with ABC</source>
        <translation>動的（ABC クラス）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Static</source>
        <translation>固定</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+1067"/>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <location line="-1057"/>
        <source>SIM Management </source>
        <translation>SIM 管理 </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Primary SIM</source>
        <translation>プライマリ SIM</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>SIM1</source>
        <translation>SIM1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SIM2</source>
        <translation>SIM2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Auto Switch</source>
        <translation>自動切替</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+91"/>
        <location line="+125"/>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <location line="-211"/>
        <location line="+91"/>
        <location line="+125"/>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="-208"/>
        <source>Secondary SIM</source>
        <translation>セカンダリ SIM</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Registry</source>
        <translation>登録</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Monitoring Time(minute)</source>
        <translation>監視時間（分）</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Signal Strength Judgement</source>
        <translation>電波強度判定</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Signal Strength Threshold(dBm)</source>
        <translation>電波強度しきい値（dBm）</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Connected</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connected Time Monitoring</source>
        <translation>接続時間監視</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Connected Time(hour)</source>
        <translation>接続時間（時間）</translation>
    </message>
    <message>
        <location line="+614"/>
        <source>Check IP address</source>
        <translation>確認先 IP アドレス</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Number of PING(time)</source>
        <translation>PING 回数（回）</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Monitoring Cycle(minute)</source>
        <translation>監視周期（分）</translation>
    </message>
    <message>
        <location filename="../../pages/network/network.cpp" line="+276"/>
        <source>Network Settings Are auto.</source>
        <translation>ネットワーク設定を自動に変更しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network Settings Are 5G.</source>
        <translation>ネットワーク設定を 5G に変更しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network Settings Are 4G.</source>
        <translation>ネットワーク設定を 4G に変更しました。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The device did not switch its radio back on: it has no mobile connection until it is unplugged and plugged in again.</source>
        <translation>デバイスが無線をオンに戻しませんでした。デバイスを取り外して接続し直すまで、モバイル通信は使えません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+11"/>
        <location line="+1"/>
        <source>NetWork Setting Failed</source>
        <translation>ネットワーク設定に失敗しました</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The network mode was changed.</source>
        <translation>ネットワークモードは変更されました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Network Setting Success</source>
        <translation>ネットワーク設定が完了しました</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>Subnet Mask Setting Failed</source>
        <translation>サブネットマスクの設定に失敗しました</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Please enter a valid subnet mask</source>
        <translation>有効なサブネットマスクを入力してください</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The device will reboot to apply the setting changes.
Are you sure to change the setting?</source>
        <translation>設定を反映するためにデバイスが再起動します。
設定を変更してもよろしいですか？</translation>
    </message>
    <message>
        <location filename="../../pages/network/simmanagement.cpp" line="+99"/>
        <source>The SIM card to be switched currently does not have a profile configured. Please ensure that the SIM card slot to be switched has a SIM card inserted, then go to the Profile Management page to set the profile information for this slot.</source>
        <translation>切り替え先の SIM カードにはプロファイルが設定されていません。切り替え先の SIM カードスロットに SIM カードが挿入されていることを確認してから、プロファイル管理ページでこのスロットのプロファイル情報を設定してください。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Please enter a valid ip</source>
        <translation>有効な IP アドレスを入力してください</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Are you sure you want to change the SIM management settings?</source>
        <translation>SIM 管理設定を変更してもよろしいですか？</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>SIM Management Settings Failed</source>
        <translation>SIM 管理設定に失敗しました</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SIM Management Settings Success</source>
        <translation>SIM 管理設定が完了しました</translation>
    </message>
</context>
<context>
    <name>PortProblem</name>
    <message>
        <location filename="../../device/portproblem.cpp" line="+28"/>
        <source>The device port %1 cannot be opened: permission denied. Ask the administrator of this computer for read and write access to it.</source>
        <translation>デバイスのポート %1 を開けません: アクセスが拒否されました。このコンピューターの管理者に、このポートの読み書き権限を依頼してください。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The device port %1 cannot be opened: only members of the group &quot;%2&quot; may use it. Your account is in that group, but this session started before it joined: log out and in again.</source>
        <translation>デバイスのポート %1 を開けません: グループ「%2」のメンバーだけが使用できます。お使いのアカウントはこのグループに参加済みですが、現在のセッションは参加前に始まったものです。一度ログアウトして、もう一度ログインしてください。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The device port %1 cannot be opened: only members of the group &quot;%2&quot; may use it. Join the group with &quot;sudo usermod -aG %2 $USER&quot;, then log out and in again.</source>
        <translation>デバイスのポート %1 を開けません: グループ「%2」のメンバーだけが使用できます。「sudo usermod -aG %2 $USER」でグループに参加し、一度ログアウトして、もう一度ログインしてください。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>To keep ModemManager away from the device, put the line %1 into the file %2, run &quot;sudo udevadm control --reload&quot; and plug the device in again.</source>
        <translation>ModemManager がデバイスを使わないようにするには、次の行 %1 をファイル %2 に書き込み、「sudo udevadm control --reload」を実行してから、デバイスを接続し直してください。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The port shows no USB ids (it is not a USB port): write the vendor and product ids that &quot;lsusb&quot; shows for the device in place of VVVV and PPPP.</source>
        <translation>このポートには USB ID がありません (USB ポートではありません)。VVVV と PPPP の代わりに、「lsusb」が表示するデバイスのベンダー ID と製品 ID を書いてください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Or stop ModemManager while you update the firmware: &quot;sudo systemctl stop ModemManager&quot;, and &quot;sudo systemctl start ModemManager&quot; afterwards.</source>
        <translation>または、ファームウェアを更新する間だけ ModemManager を停止してください: 「sudo systemctl stop ModemManager」、更新後は「sudo systemctl start ModemManager」。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The device port %1 is in use by another program: %2.</source>
        <translation>デバイスのポート %1 は別のプログラムが使用中です: %2。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The device port %1 is in use by another program, most likely ModemManager, which is running.</source>
        <translation>デバイスのポート %1 は別のプログラムが使用中です。実行中の ModemManager である可能性が高いです。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The device port %1 is in use by another program.</source>
        <translation>デバイスのポート %1 は別のプログラムが使用中です。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Close that program; Link Panel then opens the port by itself.</source>
        <translation>そのプログラムを終了してください。Link Panel が自動的にポートを開きます。</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The device port %1 is listed but no longer there: the device was unplugged or is restarting.</source>
        <translation>デバイスのポート %1 は一覧にありますが、存在しません。デバイスが取り外されたか、再起動中です。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The device port %1 cannot be opened: %2 (system error %3).</source>
        <translation>デバイスのポート %1 を開けません: %2 (システムエラー %3)。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 (process %2)</source>
        <extracomment>A program that holds the device&apos;s port: its name and process id.</extracomment>
        <translation>%1 (プロセス %2)</translation>
    </message>
</context>
<context>
    <name>RestorePreview</name>
    <message>
        <location filename="../../pages/system/restorepreview.cpp" line="+78"/>
        <location line="+3"/>
        <location line="+177"/>
        <source>not set</source>
        <translation>設定なし</translation>
    </message>
    <message>
        <location line="-179"/>
        <location line="+2"/>
        <location line="+178"/>
        <source>set</source>
        <translation>設定あり</translation>
    </message>
    <message>
        <location line="-179"/>
        <source>differs</source>
        <translation>異なる</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5G Only</source>
        <translation>5G のみ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>4G Only</source>
        <translation>4G のみ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <location line="+57"/>
        <location line="+41"/>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <location line="-102"/>
        <source>Dynamic</source>
        <translation>動的</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dynamic with ABC</source>
        <translation>動的（ABC クラス）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Static %1</source>
        <translation>静的 %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>ME-PIN lock</source>
        <translation>ME-PIN ロック</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the backup holds no valid ME-PIN</source>
        <translation>バックアップに有効な ME-PIN がありません</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ME-PIN Auto Entry</source>
        <translation>ME-PIN の自動入力</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>SIM%1-PIN settings</source>
        <translation>SIM%1-PIN 設定</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>SIM%1 in use</source>
        <translation>SIM%1 を使用中</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM%1 is not the SIM in use</source>
        <translation>SIM%1 は使用中の SIM ではありません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the backup holds no valid SIM-PIN</source>
        <translation>バックアップに有効な SIM-PIN がありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM%1-PIN lock</source>
        <translation>SIM%1-PIN ロック</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>SIM%1-PIN code</source>
        <translation>SIM%1-PIN コード</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Auto Entry SIM%1-PIN</source>
        <translation>SIM%1-PIN の自動入力</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>NONE</source>
        <translation>なし</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Router</source>
        <translation>ルーター</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>USB Modem</source>
        <translation>USB モデム</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Auto Update</source>
        <translation>自動更新</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Class A</source>
        <translation>クラス A</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Class B</source>
        <translation>クラス B</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>High Temperature Threshold</source>
        <translation>高温しきい値</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device Mode</source>
        <translation>デバイスモード</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bridge Mode</source>
        <translation>ブリッジモード</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Auto Install</source>
        <translation>自動インストール</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Device restart (applies the system settings)</source>
        <translation>デバイスの再起動（システム設定を反映）</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Setting</source>
        <translation>設定項目</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>On the device now</source>
        <translation>現在のデバイスの値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>In the file</source>
        <translation>ファイルの値</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Will change</source>
        <translation>変更</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>no</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>will not be restored: %1</source>
        <extracomment>The reason follows, e.g. &quot;will not be restored: SIM2 is not the SIM in use&quot;.</extracomment>
        <translation>復元しません: %1</translation>
    </message>
</context>
<context>
    <name>SIMPINChange</name>
    <message>
        <location filename="../../pages/security/simpinchange.ui" line="+89"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/security/simpinchange.cpp" line="+31"/>
        <source>Do you want to change SIM%1-PIN codes?</source>
        <translation>SIM%1-PIN コードを変更しますか？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter any numeric 4-8 digits for SIM%1-PIN</source>
        <translation>SIM%1-PIN には 4～8 桁の数字を入力してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current SIM%1-PIN</source>
        <translation>現在の SIM%1-PIN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New SIM%1-PIN</source>
        <translation>新しい SIM%1-PIN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New SIM%1-PIN Comfirmation</source>
        <translation>新しい SIM%1-PIN（確認）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>NEW SIM%1-PIN</source>
        <translation>新しい SIM%1-PIN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NEW SIM%1-PIN Comfirmation</source>
        <translation>新しい SIM%1-PIN（確認）</translation>
    </message>
</context>
<context>
    <name>SIMPINDisable</name>
    <message>
        <location filename="../../pages/security/simpindisable.ui" line="+68"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/security/simpindisable.cpp" line="+32"/>
        <source>Do you want to disable the SIM%1-PIN lock?

To disable the SIM%1-PIN lock,the SIM%1-PIN lock code must be entered correctly.
If the SIM%1-PIN is incorrect,the SIM%1-PIN lock disable will be canceled.</source>
        <translation>SIM%1-PIN ロックを無効にしますか？

SIM%1-PIN ロックを無効にするには、SIM%1-PIN ロックコードを正しく入力する必要があります。
SIM%1-PIN が正しくない場合、SIM%1-PIN ロックの無効化は取り消されます。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>SIM%1-PIN</source>
        <translation>SIM%1-PIN</translation>
    </message>
</context>
<context>
    <name>SIMPINEnable</name>
    <message>
        <location filename="../../pages/security/simpinenable.ui" line="+75"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/security/simpinenable.cpp" line="+38"/>
        <source>Do you want to enable the SIM%1-PIN lock?

To enable the SIM%1-PIN lock,the SIM%1-PIN lock code must be entered correctly.
If the SIM%1-PIN is incorrect,the SIM%1-PIN lock enable will be canceled.</source>
        <translation>SIM%1-PIN ロックを有効にしますか？

SIM%1-PIN ロックを有効にするには、SIM%1-PIN ロックコードを正しく入力する必要があります。
SIM%1-PIN が正しくない場合、SIM%1-PIN ロックの有効化は取り消されます。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>SIM%1-PIN</source>
        <translation>SIM%1-PIN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Default SIM-PIN: %1</source>
        <extracomment>The SIM-PIN of the program&apos;s settings (Security/DefaultSimPin), shown as a hint.</extracomment>
        <translation>既定の SIM-PIN: %1</translation>
    </message>
</context>
<context>
    <name>Security</name>
    <message>
        <location filename="../../pages/security/security.ui" line="+39"/>
        <source>SIM1-PIN Settings </source>
        <translation>SIM1-PIN 設定 </translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+44"/>
        <location line="+44"/>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+44"/>
        <location line="+44"/>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+44"/>
        <source> Auto Entry</source>
        <translation> 自動入力</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+44"/>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+44"/>
        <location line="+37"/>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <location line="-71"/>
        <source>SIM2-PIN Settings </source>
        <translation>SIM2-PIN 設定 </translation>
    </message>
    <message>
        <location line="+44"/>
        <source>ME-PIN</source>
        <translation>ME-PIN</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Auto Entry</source>
        <translation>自動入力</translation>
    </message>
    <message>
        <location filename="../../pages/security/security.cpp" line="+139"/>
        <source>The device was disconnected. Whether %1 changed is unknown: the page reads the device again when it returns.</source>
        <extracomment>%1 names what the operation was changing, e.g. &quot;the ME-PIN lock&quot;.</extracomment>
        <translation>デバイスが切断されました。%1が変更されたかどうかは不明です。デバイスが戻ったときに、ページはデバイスの状態を読み直します。</translation>
    </message>
    <message>
        <location line="+313"/>
        <source>ME-PIN State error</source>
        <translation>ME-PIN 状態エラー</translation>
    </message>
    <message>
        <location line="+62"/>
        <location line="+99"/>
        <location line="+6"/>
        <source>ME-PIN code does not match.</source>
        <translation>ME-PIN コードが一致しません。</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>ME-PIN code does not match.
The upper limit of ME-PIN code retries has been reached.</source>
        <translation>ME-PIN コードが一致しません。
ME-PIN コードの入力回数が上限に達しました。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ME-PIN code does not match.
ME-PIN number of remaining attempts: %1</source>
        <translation>ME-PIN コードが一致しません。
ME-PIN の残り入力回数: %1</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>The upper limit of ME-PIN code retries has been reached.</source>
        <translation>ME-PIN コードの入力回数が上限に達しました。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Only 1 ME-PIN attempt is left. If the ME-PIN you enter is wrong, the device stays locked for good.
Do you want to continue?</source>
        <translation>ME-PIN の残り入力回数は 1 回です。入力した ME-PIN が間違っていると、デバイスのロックは二度と解除できなくなります。
続けますか？</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+84"/>
        <source>password.ini could not be written: ME-PIN Auto Entry was not changed.</source>
        <translation>password.ini に書き込めませんでした。ME-PIN の自動入力は変更されていません。</translation>
    </message>
    <message>
        <location line="-70"/>
        <location line="+54"/>
        <source>Enabled Auto Entry ME-PIN.</source>
        <translation>ME-PIN の自動入力を有効にしました。</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>ME-PIN is already locked</source>
        <translation>ME-PIN はすでにロックされています</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Disabled Auto Entry ME-PIN.</source>
        <translation>ME-PIN の自動入力を無効にしました。</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+64"/>
        <source>ME-PIN Codes should be 6 digits.</source>
        <translation>ME-PIN コードは 6 桁で入力してください。</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+59"/>
        <source>the ME-PIN lock</source>
        <translation>ME-PIN ロック</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The ME-PIN lock is set, but password.ini could not be written: ME-PIN Auto Entry is off.</source>
        <translation>ME-PIN ロックは有効になりましたが、password.ini に書き込めませんでした。ME-PIN の自動入力はオフです。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Enabled ME-PIN lock.</source>
        <translation>ME-PIN ロックを有効にしました。</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>ME-PIN has been unlocked</source>
        <translation>ME-PIN ロックは解除されています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ME-PIN has been unlocked.</source>
        <translation>ME-PIN ロックは解除されています。</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The ME-PIN lock is off, but password.ini could not be written.</source>
        <translation>ME-PIN ロックは無効になりましたが、password.ini に書き込めませんでした。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disabled ME-PIN lock.</source>
        <translation>ME-PIN ロックを無効にしました。</translation>
    </message>
    <message>
        <location filename="../../pages/security/simlocks.cpp" line="+210"/>
        <source>Auto Entry SIM - PIN code read failed</source>
        <translation>SIM-PIN 自動入力の設定を読み取れませんでした</translation>
    </message>
    <message>
        <location line="+51"/>
        <location line="+22"/>
        <location line="+216"/>
        <source>SIM%1-PIN code does not match.</source>
        <translation>SIM%1-PIN コードが一致しません。</translation>
    </message>
    <message>
        <location line="-227"/>
        <source>SIM%1-PIN code does not match.
SIM%1 is blocked: its PUK is needed to unblock it.</source>
        <translation>SIM%1-PIN コードが一致しません。
SIM%1 がブロックされました。解除するには PUK が必要です。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>SIM%1-PIN code does not match.
SIM%1-PIN number of remaining attempts: %2</source>
        <translation>SIM%1-PIN コードが一致しません。
SIM%1-PIN の残り入力回数: %2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>SIM%1 is blocked: its PUK is needed to unblock it.</source>
        <translation>SIM%1 はブロックされています。解除するには PUK が必要です。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only 1 SIM%1-PIN attempt is left. If the PIN you enter is wrong, SIM%1 is blocked until its PUK is entered.
Do you want to continue?</source>
        <translation>SIM%1-PIN の残り入力回数は 1 回です。入力した PIN が間違っていると、PUK を入力するまで SIM%1 はブロックされます。
続けますか？</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>The SIM%1-PIN lock is on, but the device refused Auto Entry: Auto Entry SIM%1-PIN is off.</source>
        <translation>SIM%1-PIN ロックは有効になりましたが、デバイスが自動入力を受け付けませんでした。SIM%1-PIN の自動入力はオフです。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The device refused Auto Entry: Auto Entry SIM%1-PIN is off.</source>
        <translation>デバイスが自動入力を受け付けませんでした。SIM%1-PIN の自動入力はオフです。</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+24"/>
        <source>Enabled SIM%1-PIN lock.</source>
        <translation>SIM%1-PIN ロックを有効にしました。</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>The device refused to turn off Auto Entry SIM%1-PIN.</source>
        <translation>デバイスが SIM%1-PIN の自動入力の無効化を受け付けませんでした。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Disabled Auto Entry SIM%1-PIN.</source>
        <translation>SIM%1-PIN の自動入力を無効にしました。</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <location line="+42"/>
        <location line="+4"/>
        <location line="+28"/>
        <location line="+7"/>
        <location line="+33"/>
        <location line="+7"/>
        <source>the SIM%1-PIN lock</source>
        <translation>SIM%1-PIN ロック</translation>
    </message>
    <message>
        <location line="-98"/>
        <location line="+13"/>
        <location line="+15"/>
        <source>Enabled Auto Entry SIM%1-PIN.</source>
        <translation>SIM%1-PIN の自動入力を有効にしました。</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+26"/>
        <location line="+13"/>
        <location line="+34"/>
        <source>Disabled SIM%1-PIN lock.</source>
        <translation>SIM%1-PIN ロックを無効にしました。</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>The SIM%1-PIN lock is off, but the device refused to turn off Auto Entry SIM%1-PIN.</source>
        <translation>SIM%1-PIN ロックは無効になりましたが、デバイスが SIM%1-PIN の自動入力の無効化を受け付けませんでした。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Enable SIM%1-PIN before proceeding.</source>
        <translation>先に SIM%1-PIN ロックを有効にしてください。</translation>
    </message>
    <message>
        <location line="-270"/>
        <source>Enter any numeric 4-8 digits for SIM%1-PIN</source>
        <translation>SIM%1-PIN には 4～8 桁の数字を入力してください</translation>
    </message>
    <message>
        <location line="+293"/>
        <source>SIM%1-PIN code do not match.</source>
        <translation>新しい SIM%1-PIN コードが確認用と一致しません。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the SIM%1-PIN code</source>
        <translation>SIM%1-PIN コード</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Change SIM%1-PIN code.</source>
        <translation>SIM%1-PIN コードを変更しました。</translation>
    </message>
    <message>
        <location filename="../../pages/security/securityrestore.cpp" line="+32"/>
        <source>%1 (%2)</source>
        <extracomment>A part of a settings restore and why it was not restored, e.g. &quot;ME-PIN lock (the device has 1 attempt left)&quot;.</extracomment>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>ME-PIN lock</source>
        <translation>ME-PIN ロック</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ME-PIN Auto Entry</source>
        <translation>ME-PIN の自動入力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>password.ini could not be written</source>
        <translation>password.ini に書き込めませんでした</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+94"/>
        <location line="+62"/>
        <source>the device did not answer</source>
        <translation>デバイスが応答しませんでした</translation>
    </message>
    <message>
        <location line="-132"/>
        <source>the device has not confirmed an ME-PIN in this session</source>
        <translation>プログラムの起動後にデバイスが受け付けた ME-PIN がありません</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the backup holds no valid ME-PIN</source>
        <translation>バックアップに有効な ME-PIN がありません</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+66"/>
        <source>the device does not report the attempts left</source>
        <translation>デバイスが残りの入力回数を報告していません</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>the device has 1 attempt left</source>
        <translation>デバイスの残り入力回数: 1 回</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no attempt is left</source>
        <translation>残りの入力回数がありません</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the device refused the ME-PIN; attempts left: %1</source>
        <translation>デバイスが ME-PIN を受け付けませんでした。残り入力回数: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the device refused the ME-PIN</source>
        <translation>デバイスが ME-PIN を受け付けませんでした</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+65"/>
        <location line="+19"/>
        <source>the device was disconnected: the result is unknown</source>
        <translation>デバイスが切断されたため、結果は不明です</translation>
    </message>
    <message>
        <location line="-76"/>
        <location line="+117"/>
        <source>the device did not change the lock</source>
        <translation>デバイスがロックを変更しませんでした</translation>
    </message>
    <message>
        <location line="-86"/>
        <location line="+62"/>
        <source>SIM%1 is blocked: its PUK is needed</source>
        <translation>SIM%1 はブロックされており、PUK が必要です</translation>
    </message>
    <message>
        <location line="-56"/>
        <source>SIM%1 has 1 PIN attempt left</source>
        <translation>SIM%1 の PIN の残り入力回数: 1 回</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the SIM refused the PIN; attempts left: %1</source>
        <translation>SIM が PIN を受け付けませんでした。残り入力回数: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the SIM refused the PIN</source>
        <translation>SIM が PIN を受け付けませんでした</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>SIM%1-PIN settings</source>
        <translation>SIM%1-PIN 設定</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM%1-PIN lock</source>
        <translation>SIM%1-PIN ロック</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM%1-PIN code</source>
        <translation>SIM%1-PIN コード</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../pages/security/simlocks.cpp" line="-229"/>
        <location line="+24"/>
        <location line="+45"/>
        <location line="+101"/>
        <source>Auto Entry SIM%1-PIN</source>
        <translation>SIM%1-PIN の自動入力</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the backup holds no valid SIM-PIN</source>
        <translation>バックアップに有効な SIM-PIN がありません</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>SIM%1 is not the SIM in use</source>
        <translation>SIM%1 は使用中の SIM ではありません</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+38"/>
        <source>the device refused it</source>
        <translation>デバイスが受け付けませんでした</translation>
    </message>
</context>
<context>
    <name>SignalWindow</name>
    <message>
        <location filename="../../pages/signal/signalwindow.cpp" line="+232"/>
        <location line="+157"/>
        <location line="+10"/>
        <source>Signal</source>
        <translation>電波</translation>
    </message>
    <message>
        <location line="-166"/>
        <source>Span:</source>
        <translation>期間:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>5 minutes</source>
        <translation>5分</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 hour</source>
        <translation>1時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>24 hours</source>
        <translation>24時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export CSV...</source>
        <translation>CSVに書き出す...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep on disk (30 days)</source>
        <translation>ディスクに保存（30 日間）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Also writes every reading to a CSV file a day in the program&apos;s folder %1; files older than 30 days are removed.</source>
        <translation>測定値をプログラムのフォルダー %1 にも 1 日 1 ファイルの CSV として書き込みます。30 日より古いファイルは削除されます。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reads the signal once a second while on: turn or move the antenna and watch the values.</source>
        <translation>オンの間は 1 秒ごとに電波を読み取ります。アンテナの向きや位置を変えながら値を確認してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RSRP (dBm)</source>
        <translation>RSRP (dBm)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SINR (dB)</source>
        <translation>SINR (dB)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>RSRQ (dB)</source>
        <translation>RSRQ (dB)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>blue: LTE, orange: 5G (NR); bands: green NR5G NSA, purple NR5G SA, red no service</source>
        <extracomment>The legend under the plots: what the lines and the bands on the time axis mean</extracomment>
        <translation>青: LTE、橙: 5G (NR)。帯: 緑 NR5G NSA、紫 NR5G SA、赤 圏外</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>%1: no reading</source>
        <extracomment>The cursor readout where no reading is near the time under the mouse</extracomment>
        <translation>%1: 測定値なし</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 (%2): %3</source>
        <extracomment>The cursor readout: the time under the mouse, the mode and the values of the reading</extracomment>
        <translation>%1（%2）: %3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The setting could not be saved in %1.</source>
        <translation>設定を %1 に保存できませんでした。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The folder %1 could not be made for the signal history.</source>
        <translation>電波の履歴のためのフォルダー %1 を作成できませんでした。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No device is connected: the history fills while the device is plugged in.</source>
        <translation>デバイスが接続されていません。履歴はデバイスが接続されている間に記録されます。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The device has no service: there is no signal to show.</source>
        <translation>デバイスは圏外です。表示する電波がありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No signal reading in this span yet.</source>
        <translation>この期間の電波の測定値はまだありません。</translation>
    </message>
    <message>
        <location line="-85"/>
        <location line="+147"/>
        <source>No service</source>
        <translation>圏外</translation>
    </message>
    <message>
        <location line="-140"/>
        <source>RSRP %1</source>
        <translation>RSRP %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SINR %1</source>
        <translation>SINR %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RSRQ %1</source>
        <translation>RSRQ %1</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>Excellent</source>
        <translation>非常に良好</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fair</source>
        <translation>普通</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Poor</source>
        <translation>弱い</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+7"/>
        <source>Export signal history</source>
        <translation>電波の履歴を書き出す</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>CSV files (*.csv)</source>
        <translation>CSVファイル (*.csv)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file %1 could not be written: %2</source>
        <translation>ファイル %1 を書き込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <location filename="../../pages/system/system.ui" line="+20"/>
        <source>Auto Install</source>
        <translation>自動インストール</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+69"/>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <location line="-62"/>
        <location line="+69"/>
        <source>Disable</source>
        <translation>無効</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>Device Mode</source>
        <translation>デバイスモード</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>USB Modem</source>
        <translation>USB モデム</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Router</source>
        <translation>ルーター</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>High Temperature Threshold </source>
        <translation>高温しきい値 </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Class A（75℃）</source>
        <translation>クラス A（75℃）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Class B（60℃）</source>
        <translation>クラス B（60℃）</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Bridge Mode</source>
        <translation>ブリッジモード</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>FW Update</source>
        <translation>FW 更新</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Auto Update Enable</source>
        <translation>自動更新 有効</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Auto Update Disable</source>
        <translation>自動更新 無効</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>FW Update (FOTA)</source>
        <translation>FW 更新 (FOTA)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>FW Update (Local)</source>
        <translation>FW 更新 (ローカル)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Profile Setting</source>
        <translation>プロファイル設定</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Device Settings </source>
        <translation>デバイス設定 </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../../pages/system/backuprestore.cpp" line="+166"/>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Compare…</source>
        <translation>比較…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Backup History…</source>
        <translation>バックアップ履歴…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Support Bundle...</source>
        <translation>サポート情報を保存...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Device Control</source>
        <translation>デバイス制御</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Notifications and Tray</source>
        <translation>通知とトレイ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connection</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Keep running in the tray when the window is closed</source>
        <translation>ウィンドウを閉じてもトレイで実行を続ける</translation>
    </message>
    <message>
        <location filename="../../pages/system/restorepreview.cpp" line="-315"/>
        <source>Network Mode</source>
        <translation>ネットワークモード</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Subnet Mask</source>
        <translation>サブネットマスク</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM Management - Primary SIM</source>
        <translation>SIM 管理 - プライマリ SIM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM Management - Auto Switch</source>
        <translation>SIM 管理 - 自動切替</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM Management - Registry, Monitoring Time(minute)</source>
        <translation>SIM 管理 - 登録、監視時間（分）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM Management - Signal Strength Judgement</source>
        <translation>SIM 管理 - 電波強度判定</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM Management - Signal Strength Threshold(dBm)</source>
        <translation>SIM 管理 - 電波強度しきい値（dBm）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM Management - Check IP address</source>
        <translation>SIM 管理 - 確認先 IP アドレス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM Management - Number of PING(time)</source>
        <translation>SIM 管理 - PING 回数（回）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM Management - Monitoring Cycle(minute)</source>
        <translation>SIM 管理 - 監視周期（分）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SIM Management - Connected Time Monitoring</source>
        <translation>SIM 管理 - 接続時間監視</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM Management - Connected Time(hour)</source>
        <translation>SIM 管理 - 接続時間（時間）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ME-PIN code</source>
        <translation>ME-PIN コード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM1-PIN code</source>
        <translation>SIM1-PIN コード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM2-PIN code</source>
        <translation>SIM2-PIN コード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM in use</source>
        <translation>使用中の SIM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - profile number</source>
        <translation>プロファイル設定 - プロファイル番号</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - Profile name</source>
        <translation>プロファイル設定 - プロファイル名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - APN</source>
        <translation>プロファイル設定 - APN</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - Username</source>
        <translation>プロファイル設定 - ユーザー名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - Password</source>
        <translation>プロファイル設定 - パスワード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - IP Type</source>
        <translation>プロファイル設定 - IP タイプ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - Authentication Type</source>
        <translation>プロファイル設定 - 認証方式</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Setting - SIM Select</source>
        <translation>プロファイル設定 - SIM 選択</translation>
    </message>
    <message>
        <location filename="../../pages/system/backuprestore.cpp" line="-112"/>
        <source>Please select the backup file path</source>
        <translation>バックアップファイルの保存先を選択してください</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup Cancel</source>
        <translation>バックアップを取り消しました</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Backup Failed.
&quot;%1&quot; holds a value that a restore cannot send back to the device.</source>
        <translation>バックアップに失敗しました。
「%1」の値は、復元してもデバイスへ送り返せません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Backup Failed.</source>
        <translation>バックアップに失敗しました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Backup Success.</source>
        <translation>バックアップが完了しました。</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Please select the backup file to restore</source>
        <translation>復元するバックアップファイルを選択してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>restore cancel</source>
        <translation>復元を取り消しました</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Restore Preview</source>
        <translation>復元のプレビュー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What the restore of &quot;%1&quot; changes on the device. Only the settings marked &quot;yes&quot; are sent; the device restarts at the end when a system setting changes. Codes and the APN password are not shown.</source>
        <translation>「%1」を復元するとデバイスで変わる設定です。「はい」の設定だけを送信し、システム設定が変わる場合は最後にデバイスを再起動します。コードと APN のパスワードは表示しません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Restored:
%1</source>
        <translation>復元した項目:
%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skipped:
%1</source>
        <translation>スキップした項目:
%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refused:
%1</source>
        <translation>拒否された項目:
%1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Restore finished.</source>
        <translation>復元が完了しました。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Please select the backup file to compare with the device</source>
        <translation>デバイスと比較するバックアップファイルを選択してください</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+43"/>
        <source>Compare Failed.
The file is not a backup file that can be restored. Please check the backup file and try again.</source>
        <translation>比較に失敗しました。
このファイルは復元できるバックアップファイルではありません。バックアップファイルを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Compare with Backup</source>
        <translation>バックアップとの比較</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The device differs from &quot;%1&quot; in the settings marked &quot;yes&quot;: a restore of the file would change them. Codes and the APN password are not shown.</source>
        <translation>「はい」の設定がデバイスと「%1」で異なります。このファイルを復元すると、これらの設定が変わります。コードと APN のパスワードは表示しません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The device has the settings of &quot;%1&quot;: a restore of the file would change nothing. Codes and the APN password are not shown.</source>
        <translation>デバイスは「%1」と同じ設定です。このファイルを復元しても何も変わりません。コードと APN のパスワードは表示しません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="-157"/>
        <location line="+103"/>
        <location line="+83"/>
        <source>Restore Failed.
Please check the backup file and try again.</source>
        <translation>復元に失敗しました。
バックアップファイルを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="-171"/>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The device already has the settings of this backup file.
Nothing was sent to the device.</source>
        <translation>デバイスはすでにこのバックアップファイルの設定になっています。
デバイスには何も送信しませんでした。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Not restored:
%1</source>
        <translation>復元されなかった項目:
%1</translation>
    </message>
    <message>
        <location filename="../../pages/system/system.cpp" line="+68"/>
        <source>The setting could not be saved in %1.</source>
        <translation>設定を %1 に保存できませんでした。</translation>
    </message>
    <message>
        <location line="+250"/>
        <source>Failed to query the DeviceMode parameter of the device. Please check the device status.</source>
        <translation>デバイスの動作モードを取得できませんでした。デバイスの状態を確認してください。</translation>
    </message>
    <message>
        <location filename="../../pages/system/systemsettings.cpp" line="+16"/>
        <source>The device will reboot to apply the setting changes.
Are you sure to change the setting?</source>
        <translation>設定を反映するためにデバイスが再起動します。
設定を変更してもよろしいですか？</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+14"/>
        <source>Auto Install Setting Failed.</source>
        <translation>自動インストールの設定に失敗しました。</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+14"/>
        <source>Auto Install Setting Success.</source>
        <translation>自動インストールの設定が完了しました。</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Enable Auto Install Setting</source>
        <translation>自動インストールを有効にしました</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Disable Auto Install Setting</source>
        <translation>自動インストールを無効にしました</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+15"/>
        <source>FW Auto Update Setting Failed.</source>
        <translation>ファームウェア自動更新の設定に失敗しました。</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+15"/>
        <source>Auto Update Setting Success.</source>
        <translation>自動更新の設定が完了しました。</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+15"/>
        <source>Temperature Limit Setting Success.</source>
        <translation>温度制限の設定が完了しました。</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Temperature Alarm limit Level Class A.</source>
        <translation>温度アラームの制限レベルをクラス A にしました。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Temperature Alarm limit Level Class B.</source>
        <translation>温度アラームの制限レベルをクラス B にしました。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Bridge mode selected</source>
        <translation>ブリッジモードを選択しました</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Bridge mode not selected</source>
        <translation>ブリッジモードを解除しました</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Select Router.</source>
        <translation>ルーターを選択しました。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Select Modem.</source>
        <translation>モデムを選択しました。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Bridge Mode Setting Failed.</source>
        <translation>ブリッジモードの設定に失敗しました。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Temperature Limit Setting Failed.</source>
        <translation>温度制限の設定に失敗しました。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Device Mode Setting Failed.</source>
        <translation>動作モードの設定に失敗しました。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Do you want to reboot the device?</source>
        <translation>デバイスを再起動しますか？</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rebooting device. 
Please wait while the device is recognized.</source>
        <translation>デバイスを再起動しています。
デバイスが認識されるまでお待ちください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reboot Failed.</source>
        <translation>再起動に失敗しました。</translation>
    </message>
    <message>
        <location filename="../../pages/system/localupdate.cpp" line="+19"/>
        <location filename="../../pages/system/otaupdate.cpp" line="+19"/>
        <source>FW update takes about 5~15 minutes.
Are you sure you want to start?</source>
        <translation>ファームウェアの更新には約 5～15 分かかります。
開始してもよろしいですか？</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../../pages/system/otaupdate.cpp" line="+20"/>
        <source>Update in progress</source>
        <translation>更新中です</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Open Update File</source>
        <translation>更新ファイルを開く</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>images(*.bin);;All files(*.*)</source>
        <translation>images(*.bin);;All files(*.*)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot delete old update files</source>
        <translation>古い更新ファイルを削除できません</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Cannot Parse Bin File</source>
        <translation>bin ファイルを解析できません</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Firmware update failed.</source>
        <translation>ファームウェアの更新に失敗しました。</translation>
    </message>
    <message>
        <location filename="../../pages/system/otaupdate.cpp" line="+6"/>
        <source>The USB Bus power must greater than 2.5W.</source>
        <translation>USB バスパワーは 2.5W より大きい必要があります。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Failed to get APN. 
Please set the profile and try again.</source>
        <translation>APN を取得できませんでした。
プロファイルを設定してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed to start the update process.
Please check the SIM card and device status and try again.</source>
        <translation>更新を開始できませんでした。
SIM カードとデバイスの状態を確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location filename="../../firmware/package.cpp" line="+26"/>
        <source>Failed to get binary file. 
Please check the update file and try again.</source>
        <translation>バイナリファイルを取得できませんでした。
更新ファイルを確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to verify the validity of the update package</source>
        <translation>更新パッケージの正当性を確認できませんでした</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to verify the integrity of the update package</source>
        <translation>更新パッケージの完全性を確認できませんでした</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to write update file</source>
        <translation>更新ファイルを書き込めませんでした</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>MD5 hash value of update file does not match</source>
        <translation>更新ファイルの MD5 ハッシュ値が一致しません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed to download the update file.</source>
        <translation>更新ファイルをダウンロードできませんでした。</translation>
    </message>
    <message>
        <location filename="../../pages/system/supportsave.cpp" line="+35"/>
        <source>Save Support Bundle</source>
        <translation>サポート情報の保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zip files (*.zip)</source>
        <translation>ZIP ファイル (*.zip)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The support bundle was saved:
%1</source>
        <translation>サポート情報を保存しました:
%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No program opened the folder:
%1</source>
        <translation>フォルダーを開けるプログラムがありませんでした:
%1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The zip file could not be made.</source>
        <translation>ZIP ファイルを作成できませんでした。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 could not be added to the zip file.</source>
        <translation>%1 を ZIP ファイルに追加できませんでした。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The name is a link, which is never followed. Please choose another name.</source>
        <translation>この名前はリンクのため使用できません。別の名前を選んでください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The folder or the disk refused the file. Please choose another folder.</source>
        <translation>フォルダーまたはディスクにファイルを書き込めませんでした。別のフォルダーを選んでください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The support bundle was not saved:
%1
%2</source>
        <translation>サポート情報を保存できませんでした:
%1
%2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <location filename="../../app/trayicon.cpp" line="+126"/>
        <source>No device</source>
        <translation>デバイスなし</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Firmware update running</source>
        <translation>ファームウェアを更新中</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The SIM waits for its PIN or PUK</source>
        <translation>SIM が PIN または PUK の入力を待っています</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No service</source>
        <translation>圏外</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Operator: %1</source>
        <translation>通信事業者: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network: %1</source>
        <translation>ネットワーク: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+18"/>
        <source>Signal: %1 of 5</source>
        <translation>電波レベル: %1 / 5</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>Mode: router</source>
        <translation>モード: ルーター</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mode: USB modem</source>
        <translation>モード: USB モデム</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Signal: %1 of 5 (RSRP %2 dBm, SINR %3 dB)</source>
        <translation>電波レベル: %1 / 5（RSRP %2 dBm、SINR %3 dB）</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Signal: %1 of 5 (RSRP %2 dBm)</source>
        <translation>電波レベル: %1 / 5（RSRP %2 dBm）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Signal: %1 of 5 (SINR %2 dB)</source>
        <translation>電波レベル: %1 / 5（SINR %2 dB）</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Show window</source>
        <translation>ウィンドウを表示</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>Widget</name>
    <message>
        <location filename="../../app/widget.ui" line="+37"/>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Security</source>
        <translation>セキュリティ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location filename="../../app/heartbeat.cpp" line="+177"/>
        <source>Click the &quot;FW Update(Local)&quot; button on the System tab and execute the update again.</source>
        <translation>システムタブの「FW 更新 (ローカル)」ボタンをクリックして、もう一度更新を実行してください。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No device inserted</source>
        <translation>デバイスが接続されていません</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../../app/widget.cpp" line="+579"/>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In the process of...</source>
        <translation>処理中です...</translation>
    </message>
    <message>
        <location filename="../../app/widget.cpp" line="+37"/>
        <source>Firmware update completed.
Please wait while the device restarts.</source>
        <translation>ファームウェアの更新が完了しました。
デバイスが再起動するまでお待ちください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Firmware update failed.</source>
        <translation>ファームウェアの更新に失敗しました。</translation>
    </message>
    <message>
        <location line="-199"/>
        <source>Please do not shut down the power and do not close the Link Panel during update.</source>
        <translation>更新中は電源を切らず、Link Panel を閉じないでください。</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>A firmware update is running.
Link Panel closes when the update has ended.</source>
        <translation>ファームウェアを更新中です。
更新が終わると Link Panel を終了します。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Are you sure to close?</source>
        <translation>終了してもよろしいですか？</translation>
    </message>
    <message>
        <location filename="../../app/startupcheck.cpp" line="+102"/>
        <source>The upper limit of ME-PIN code retries has been reached. 
Close Link Panel</source>
        <translation>ME-PIN コードの入力回数が上限に達しました。
Link Panel を終了します</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Please enter the correct password!</source>
        <translation>正しいパスワードを入力してください。</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Failed to query device simpin parameters, please check device status</source>
        <translation>デバイスの SIM-PIN 設定を取得できませんでした。デバイスの状態を確認してください</translation>
    </message>
    <message>
        <location filename="../../app/otafollowup.cpp" line="+101"/>
        <source>The device was removed during the firmware update. 
Please reconnect your device to continue the update.</source>
        <translation>ファームウェアの更新中にデバイスが取り外されました。
更新を続けるには、デバイスを接続し直してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The device was removed during the firmware update. 
Please reconnect the device and try again.</source>
        <translation>ファームウェアの更新中にデバイスが取り外されました。
デバイスを接続し直してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../app/widget.cpp" line="-57"/>
        <source>The firmware update process has timed out.
Please check the device status and try again.</source>
        <translation>ファームウェアの更新がタイムアウトしました。
デバイスの状態を確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Failed to get APN. 
Please set the profile and try again.</source>
        <translation>APN を取得できませんでした。
プロファイルを設定してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to check for update files. 
Please check your profile settings and FOTA server settings, and try again.</source>
        <translation>更新ファイルを確認できませんでした。
プロファイル設定と FOTA サーバーの設定を確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unable to connect to network. 
Please check your profile settings and network environment, and try again.</source>
        <translation>ネットワークに接続できません。
プロファイル設定とネットワーク環境を確認してから、もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to connect to FOTA server. 
Please check your profile settings and FOTA server settings, and try again</source>
        <translation>FOTA サーバーに接続できません。
プロファイル設定と FOTA サーバーの設定を確認してから、もう一度お試しください</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>You&apos;re up to date.</source>
        <translation>最新の状態です。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Failed to download the update file. 
Please try again.</source>
        <translation>更新ファイルをダウンロードできませんでした。
もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Download pending</source>
        <translation>ダウンロード待機中</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Firmware update failed. 
Please try again.</source>
        <translation>ファームウェアの更新に失敗しました。
もう一度お試しください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Firmware update completed.</source>
        <translation>ファームウェアの更新が完了しました。</translation>
    </message>
</context>
<context>
    <name>sysApnDlg</name>
    <message>
        <location filename="../../pages/system/sysapndlg.ui" line="+22"/>
        <source>Profile name:</source>
        <translation>プロファイル名:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>APN:</source>
        <translation>APN:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Username:</source>
        <translation>ユーザー名:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>IP Type:</source>
        <translation>IP タイプ:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>IPv4v6</source>
        <translation>IPv4v6</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IPv4</source>
        <translation>IPv4</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>IPv6</source>
        <translation>IPv6</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Authentication Type:</source>
        <translation>認証方式:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>NONE</source>
        <translation>なし</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>PAP</source>
        <translation>PAP</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CHAP</source>
        <translation>CHAP</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>SIM Select</source>
        <translation>SIM 選択</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>SIM1</source>
        <translation>SIM1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SIM2</source>
        <translation>SIM2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location filename="../../pages/system/sysapndlg.cpp" line="+99"/>
        <source>Required item has not been entered.</source>
        <translation>必須項目が入力されていません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Profile Setting Success.</source>
        <translation>プロファイルの設定が完了しました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Profile Setting Failed.</source>
        <translation>プロファイルの設定に失敗しました。</translation>
    </message>
</context>
</TS>
