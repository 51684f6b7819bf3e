#pragma once

#include <QString>

class DeviceState;

// The device as the PC's mobile-broadband service sees it: an interface exists only while the
// device is plugged in and answering (mode "normal") in USB modem mode; in router mode the PC
// sees a network adapter, not a mobile-broadband interface. The reply of the control command
// "mbn", which the netsh stand-in prints as an interface list:
//   "-" without an interface, else the fields, parted by tabs (tabs and line breaks inside a
//   value become blanks):
//   <state>\t<device id>\t<manufacturer>\t<model>\t<firmware>\t<provider>\t<roaming>\t
//   <signal>\t<rssi>
//   state "Connected" (service and connState 1) or "Not connected"; device id the IMEI;
//   provider the operator's name with service, else empty; roaming "Roaming" / "Not roaming";
//   signal a percentage ("80%"); rssi "<0-31> (<dBm> dBm)".
QString mbnInterfaceReply(const DeviceState &state, bool answering);
