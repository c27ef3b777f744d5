// The fake drivers as modules of the machine, and printers entered in WIN.INI as Control
// Panel enters them.
#include "modules/printers/printers.h"
#include "win16/machine.h"

namespace win16::printing {

void RegisterDrivers(Machine& machine) {
  machine.RegisterModule(kPostScriptDriver, &printers::DriverModule<printers::kPostScript>::kTable);
  machine.RegisterModule(kDotMatrixDriver, &printers::DriverModule<printers::kDotMatrix>::kTable);
}

void InstallPrinter(const std::string& device, const std::string& driver,
                    const std::vector<std::string>& ports, bool makeDefault) {
  // [devices] lists the ports; [PrinterPorts] gives each its two time-outs in seconds (device
  // not selected, transmission retry).
  std::string devices = driver;
  std::string printerPorts = driver;
  for (const std::string& port : ports) {
    devices += "," + port;
    printerPorts += "," + port + ",15,45";
  }
  WriteProfileString("devices", device.c_str(), devices.c_str());
  WriteProfileString("PrinterPorts", device.c_str(), printerPorts.c_str());
  if (makeDefault) {
    const std::string value = device + "," + driver + "," + (ports.empty() ? "" : ports[0]);
    WriteProfileString("windows", "device", value.c_str());
  }
}

void InstallFakePrinters(Machine& machine) {
  RegisterDrivers(machine);
  InstallPrinter(kPostScriptDevice, kPostScriptDriver, {"LPT1:"}, true);
  InstallPrinter(kDotMatrixDevice, kDotMatrixDriver, {"LPT2:", "FILE:"}, false);
}

}  // namespace win16::printing
