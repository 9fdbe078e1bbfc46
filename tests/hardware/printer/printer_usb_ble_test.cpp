#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "hardware/printer/printer_extra.h"
#include "hardware/printer/printer_usb_ble.h"
#include "hardware/printer/printer_utils_impl_new.h"
#include "platform/thermal_printer/device_node_thermal_printer.h"
#include "printer_dispatch_fixture.h"

namespace {

// A pty pair stands for a USB printer's device node: what the driver writes
// to the node is read back from the other end.
class PtyPrinter {
 public:
  PtyPrinter() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0) {
      path_ = QString::fromLocal8Bit(ttyname(slave_));
      fcntl(master_, F_SETFL, O_NONBLOCK);
    }
  }
  ~PtyPrinter() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  const QString& path() const { return path_; }
  QByteArray readAll() {
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

class UsbPrinterTest : public PrinterDispatchTest {
 protected:
  void SetUp() override {
    PrinterDispatchTest::SetUp();
    ASSERT_FALSE(node.path().isEmpty());
    printerOptions.thermal = std::make_shared<DeviceNodeThermalPrinter>(QStringList{QStringLiteral("/dev/pts/")});
  }

  PtyPrinter node;
};

TEST_F(UsbPrinterTest, AUsbPrinterGetsTheNetworkStreamAndTheDrawerPulseOnItsDeviceNode) {
  addPrinter("7", "uSB", {}, "mm80", node.path());
  PrintQueue job = storedJob("7", QStringList{"#hTOTAL", "Tea %b2.00", QStringLiteral("Привет"),
                                              "#0000-00-0000:00:00", "&qrText x"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
  EXPECT_EQ(decimal(node.readAll()), decimal(goldenBytes("text_job.txt")));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Printing is done");
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  ASSERT_EQ(printerStamps().size(), 1u);

  PrintQueue drawer = storedJob("7", std::nullopt, true);
  run(printer().openCashDrawer(drawer));
  EXPECT_EQ(decimal(node.readAll()), "27 64 27 112 0 25 250 ");
  EXPECT_EQ(json::text(serverJob(drawer), "last_result"), "Printing is done");
  EXPECT_FALSE(busy.isPrinting());
}

// The address comes from the back office: nothing but an allowed character
// device is ever opened, and a printer that is not there is a time-out.
TEST_F(UsbPrinterTest, AnAddressThatIsNoAllowedDeviceNodeIsATimeoutAndNothingIsWritten) {
  const QString outside = path(QStringLiteral("printer"));
  QFile file(outside);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QStringList addresses{QStringLiteral("/dev/pts/999999"), QStringLiteral("/dev/null"), outside,
                              QStringLiteral("/dev/pts/../../") + outside, QString()};
  int id = 10;
  for (const QString& address : addresses) {
    SCOPED_TRACE(address.toStdString());
    const QString printerId = QString::number(++id);
    addPrinter(printerId, "uSB", {}, "mm80", address);
    PrintQueue job = storedJob(printerId);
    shown.clear();
    run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
    EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
    EXPECT_EQ(shown.last(), "Connection timeout " + address + ": . Type: uSB");
  }
  EXPECT_EQ(file.size(), 0);
  EXPECT_TRUE(node.readAll().isEmpty());
  EXPECT_TRUE(printerStamps().empty());
}

TEST(PrinterExtraTest, TheIdentityKeepsOnlyTheKeysItHas) {
  EXPECT_EQ(PrinterExtra{.technicalName = QStringLiteral("XP-58")}.toJson(), (Json{{"technical_name", "XP-58"}}));
  SPrinter printer;
  printer.ip = QStringLiteral("/dev/usb/lp0");
  printer.extra = QStringLiteral(R"({"technical_name":"XP-58","vendor_id":"1155"})");
  const PrinterExtra read = PrinterExtra::of(printer, AppPrinterType::uSB);
  EXPECT_EQ(read.technicalName, "XP-58");
  EXPECT_EQ(read.vendorId, "1155");
  EXPECT_TRUE(read.productId.isEmpty());
  EXPECT_EQ(read.device().address, "/dev/usb/lp0");
  printer.extra.clear();
  EXPECT_EQ(PrinterExtra::of(printer, AppPrinterType::bluetooth).toJson(), Json::object());
  EXPECT_EQ(PrinterExtra::of(printer, AppPrinterType::bluetooth).device().connection,
            ThermalPrinterDevice::Connection::bluetoothLe);
}

}  // namespace

namespace {

// A device folder whose printer nodes are links to pty ends, and a sysfs
// folder that names the USB device above each node.
class PrinterSearchTest : public PrinterDispatchTest {
 protected:
  void node(const QString& relative, const QString& target) {
    const QString path = dev.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(QFile::link(target, path));
  }
  void usbDevice(const QString& sysClass, const QString& name, const QString& below, const char* vendor,
                 const char* product) {
    const QString device = sys.filePath("devices/usb1/" + name);
    QDir().mkpath(device + "/" + below);
    writeText(device + "/idVendor", vendor);
    writeText(device + "/idProduct", product);
    QDir().mkpath(sys.filePath(sysClass + "/" + name));
    ASSERT_TRUE(QFile::link(device + "/" + below, sys.filePath(sysClass + "/" + name + "/device")));
  }
  static void writeText(const QString& path, const char* text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  PrinterUtilsImplNew search() {
    return PrinterUtilsImplNew(std::make_shared<DeviceNodeThermalPrinter>(
        QStringList{QStringLiteral("/dev/pts/")}, 5000,
        DeviceNodeThermalPrinter::Folders{.deviceRoot = dev.path(), .sysRoot = sys.path()}));
  }

  QTemporaryDir dev;
  QTemporaryDir sys;
  PtyPrinter lp;
  PtyPrinter serial;
};

TEST_F(PrinterSearchTest, TheUsbSearchListsThePrinterNodesWithTheirUsbIds) {
  node("usb/lp0", lp.path());
  node("ttyUSB1", serial.path());
  node("ttyACM0", serial.path());
  node("ttyS0", serial.path());  // a built-in serial port is no USB printer
  node("ttyUSB7", dev.filePath("missing"));
  writeText(dev.filePath("ttyACM5"), "not a device");
  usbDevice("class/usbmisc", "lp0", "1-1:1.0", "0416\n", "5011\n");
  usbDevice("class/tty", "ttyUSB1", "1-2:1.0/ttyUSB1", "1a86\n", "7523\n");

  const auto found = run(search().search(AppPrinterType::uSB));
  ASSERT_TRUE(found.has_value());
  struct Expected {
    const char* name;
    QString address;
    const char* vendor;
    const char* product;
  };
  const std::vector<Expected> expected = {
      {"lp0", dev.filePath("usb/lp0"), "0416", "5011"},
      {"ttyUSB1", dev.filePath("ttyUSB1"), "1a86", "7523"},
      {"ttyACM0", dev.filePath("ttyACM0"), "", ""},
  };
  ASSERT_EQ(found->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const PrinterExtra& printer = (*found)[i];
    EXPECT_EQ(printer.technicalName, expected[i].name);
    EXPECT_EQ(printer.address, expected[i].address);
    EXPECT_EQ(printer.vendorId, expected[i].vendor);
    EXPECT_EQ(printer.productId, expected[i].product);
    EXPECT_EQ(printer.kind, AppPrinterType::uSB);
  }

  // A printer found is one that prints.
  PrinterUsbBle driver((*found)[0], std::make_shared<DeviceNodeThermalPrinter>(QStringList{QStringLiteral("/dev/pts/")}));
  EXPECT_TRUE(run(driver.connect()));
  EXPECT_TRUE(run(driver.printUsbBle(21, std::nullopt, QStringList{"Tea"}, QString(), AppPrinterPaperSize::mm80)));
  EXPECT_TRUE(lp.readAll().contains("Tea"));
}

TEST_F(PrinterSearchTest, BluetoothPrintersAreReportedUnavailableAndAnEmptyFolderFindsNone) {
  EXPECT_EQ(run(search().scanBLE()), std::nullopt);
  EXPECT_NE(PrinterUtilsImplNew::unavailableText(AppPrinterType::bluetooth),
            PrinterUtilsImplNew::unavailableText(AppPrinterType::uSB));
  const auto none = run(search().search(AppPrinterType::uSB));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

}  // namespace
