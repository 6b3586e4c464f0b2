// The main window on a real X server (Xvfb, started and ended here), with the accessibility bus of a
// private session bus: what the offscreen platform cannot show.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include "testsupport/Daemon.h"
#include "testsupport/TempFolder.h"
#include "testsupport/XvfbDisplay.h"

namespace {

// One object of the accessibility tree: the bus name of its application and its path.
struct AccessibleRef {
    QString service;
    QDBusObjectPath path;
};

} // namespace

// Must sit at global scope, because the macro specialises a Qt template. That is why the unnamed
// namespace closes above and opens again below.
Q_DECLARE_METATYPE(AccessibleRef)

QDBusArgument& operator<<(QDBusArgument& out, const AccessibleRef& ref) {
    // The begin and end calls wrap both fields into one D-Bus structure, a string followed by an
    // object path, rather than two separate arguments.
    out.beginStructure();
    out << ref.service << ref.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, AccessibleRef& ref) {
    // Fields have to be read in the order they were written, or the string and the path no longer
    // match the wire types.
    in.beginStructure();
    in >> ref.service >> ref.path;
    in.endStructure();
    return in;
}

namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr int kReplyMs = 3000;

// The X server, a session bus, and Iconwright on the sample library, started as a user would.
class X11FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt keeps references to argc and argv for as long as the application object lives, so
        // they are static rather than locals.
        static int argc = 1;
        static char name[] = "iconwright_x11_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) {
            new QCoreApplication(argc, argv);
        }
        qDBusRegisterMetaType<AccessibleRef>();
        // A child list arrives as an array of structures, which is a type of its own to QtDBus.
        // Without this registration Children() could not decode its reply.
        qDBusRegisterMetaType<QList<AccessibleRef>>();
    }

    void SetUp() override {
        // The accessibility bus puts its socket under the runtime folder: one of the test's own.
        const std::string runtime = home.Folder("runtime");
        // Replaces the folder's mode with exactly 0700, since a runtime folder is expected to be
        // accessible to its owner alone.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        // Changes this process's own environment, so it has to come before the bus daemon starts
        // and before the environment for the editor is copied.
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        xserver = std::make_unique<testsupport::XvfbDisplay>();
        ASSERT_FALSE(xserver->Name().empty()) << "Xvfb did not start";
        display = xserver->Name();
        bus = std::make_unique<testsupport::Daemon>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address={fd}"});
        ASSERT_FALSE(bus->Line().empty()) << "dbus-daemon did not start";

        // A copy: the variables added below reach only the editor, while the test process keeps
        // its own DISPLAY and session bus address.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(display));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus->Line()));
        // Makes Qt publish its accessibility tree even though no screen reader has announced
        // itself on this private bus.
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.Folder("config")));
        editor.setProcessEnvironment(env);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(ICONWRIGHT_BINARY_DIR "/bin/iconwright",
                     {"--library", ICONWRIGHT_BINARY_DIR "/Resource/"});
        // Confirms only that the process began. Its window and its accessibility entry appear
        // later, so the tests poll for them.
        ASSERT_TRUE(editor.waitForStarted(5000));
    }

    void TearDown() override {
        // The editor is a client of both servers, so it goes first. It gets five seconds to end by
        // itself before it is killed.
        editor.terminate();
        if (!editor.waitForFinished(5000)) {
            editor.kill();
            editor.waitForFinished(5000);
        }
        bus.reset();
        xserver.reset();
    }

    // Declared first and therefore destroyed last, so the folder outlives everything that keeps
    // sockets or settings in it.
    testsupport::TempFolder home;
    std::unique_ptr<testsupport::XvfbDisplay> xserver;
    std::unique_ptr<testsupport::Daemon> bus;
    std::string display;
    QProcess editor;
};

// Reads window properties from the X server over a connection of the test's own.
class XConnection {
public:
    // xcb_connect does not return null on failure. It returns a connection in an error state, so
    // check IsOpen() before any request.
    explicit XConnection(const std::string& display) : connection(xcb_connect(display.c_str(), nullptr)) {}
    ~XConnection() { xcb_disconnect(connection); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool IsOpen() const { return !xcb_connection_has_error(connection); }

    xcb_atom_t Atom(const char* name) {
        // The 0 asks the server to create the atom if nobody has used the name yet. A failed
        // request gives a null reply, which becomes XCB_ATOM_NONE; free() accepts null.
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    // Returns the raw bytes of a property, empty when it is unset or the request fails. The length
    // limit counts 32-bit units, so 1 << 20 allows 4 MiB, while the reply's value length is in
    // bytes. The 0 before the window leaves the property in place after reading.
    std::vector<uint8_t> Property(xcb_window_t window, xcb_atom_t property) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
            nullptr);
        std::vector<uint8_t> value;
        if (reply) {
            const auto* bytes = static_cast<const uint8_t*>(xcb_get_property_value(reply));
            value.assign(bytes, bytes + xcb_get_property_value_length(reply));
        }
        free(reply);
        return value;
    }

    // The top-level window titled `title`; 0 while there is none.
    xcb_window_t FindWindow(const std::string& title) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Lists only direct children of the first screen's root. The fixture starts no window
        // manager that could move the main window into a frame, so it is found at this level.
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        xcb_window_t found = 0;
        if (tree) {
            // Points into the reply, so the tree must not be freed until the loop is done.
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
                const std::vector<uint8_t> name = Property(children[i], XCB_ATOM_WM_NAME);
                // A prefix test: rfind with position 0 can match only at the start. "Iconwrightor"
                // thus also finds a window whose title continues with a document name.
                if (std::string(name.begin(), name.end()).rfind(title, 0) == 0) {
                    found = children[i];
                }
            }
        }
        free(tree);
        return found;
    }

private:
    xcb_connection_t* connection;
};

// Polls every 20 ms until done() is true. The condition is tested before the clock, so one that
// already holds succeeds whatever the limit. A slow done() can overrun ms, as the time is checked
// only between calls.
template <class Done> bool WaitFor(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

TEST_F(X11FrameTest, TheWindowIconOnTheServerChangesOnEveryTick) {
    XConnection x(display);
    ASSERT_TRUE(x.IsOpen());
    xcb_window_t window = 0;
    // The lambda stores the window it finds, so the successful poll also leaves its id for the
    // steps below.
    ASSERT_TRUE(WaitFor([&] { return (window = x.FindWindow("Iconwrightor")) != 0; }, 15000));
    const xcb_atom_t icon = x.Atom("_NET_WM_ICON");
    std::set<std::vector<uint8_t>> seen;
    std::vector<uint8_t> last;
    int changes = 0;
    QElapsedTimer clock;
    clock.start();
    // At 100 ms a tick, 1200 ms gives about 12 changes, or three rounds of four frames. Sampling
    // every 25 ms looks about four times per tick, so a frame is unlikely to slip by.
    while (clock.elapsed() < 1200) {
        const std::vector<uint8_t> now = x.Property(window, icon);
        ASSERT_GE(now.size(), 8u) << "the window carries an icon";
        // On the first pass last is empty, so the opening icon only sets the baseline. A repeated
        // frame raises changes but not the size of seen: 12 changes over four frames leave four
        // entries.
        if (!last.empty() && now != last) {
            ++changes;
            seen.insert(now); // the frames, not the icon the window opened with
        }
        last = now;
        QThread::msleep(25);
    }
    EXPECT_EQ(seen.size(), 4u) << "the four frames of the animated icon";
    EXPECT_GE(changes, 8) << "about one change per 100 ms tick";
}

// The accessibility tree as a screen reader walks it over the accessibility bus.
class AccessibilityTree {
public:
    // One object as a reader announces it, and the name of the object it sits in.
    struct Node {
        QString role;
        QString name;
        QString parent;
    };

    // Reaches the accessibility bus in two steps: the session bus is asked for its address, then a
    // second connection is opened there. If the question fails, a11y stays unconnected and the
    // lookups come back empty instead of crashing.
    explicit AccessibilityTree(const QString& sessionAddress) {
        QDBusConnection session = QDBusConnection::connectToBus(sessionAddress, "iconwright-test-session");
        const QDBusMessage ask =
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
        const QDBusReply<QString> address = session.call(ask, QDBus::Block, kReplyMs);
        if (address.isValid()) {
            a11y = QDBusConnection::connectToBus(address.value(), "iconwright-test-a11y");
        }
    }
    ~AccessibilityTree() {
        // Connection names are shared by the whole process, and connecting under a name in use
        // returns the old connection. Dropping both lets the next tree reach its own bus; two
        // trees must not exist at once.
        QDBusConnection::disconnectFromBus("iconwright-test-a11y");
        QDBusConnection::disconnectFromBus("iconwright-test-session");
    }
    AccessibilityTree(const AccessibilityTree&) = delete;
    AccessibilityTree& operator=(const AccessibilityTree&) = delete;

    QList<AccessibleRef> Children(const AccessibleRef& node) {
        const QDBusReply<QList<AccessibleRef>> reply = Call(node, kAccessible, "GetChildren");
        // A failed call looks the same as an object without children, so a walk carries on past
        // objects that vanish meanwhile.
        return reply.isValid() ? reply.value() : QList<AccessibleRef>();
    }
    QString RoleName(const AccessibleRef& node) {
        const QDBusReply<QString> reply = Call(node, kAccessible, "GetRoleName");
        return reply.isValid() ? reply.value() : QString();
    }
    QString Name(const AccessibleRef& node) {
        // The name is a D-Bus property, not a method, so it is fetched through the standard
        // Properties interface and unwrapped from a variant.
        const QDBusReply<QDBusVariant> reply =
            Call(node, "org.freedesktop.DBus.Properties", "Get", {QString(kAccessible), QString("Name")});
        return reply.isValid() ? reply.value().variant().toString() : QString();
    }
    // The root of the application called `name`, as the registry lists it; empty service when absent.
    AccessibleRef Application(const QString& name) {
        const AccessibleRef desktop{"org.a11y.atspi.Registry",
                                    QDBusObjectPath("/org/a11y/atspi/accessible/root")};
        // The children of the registry's root are the running applications. The first match wins,
        // and each one tried costs a blocking call.
        for (const AccessibleRef& app : Children(desktop)) {
            if (Name(app) == name) {
                return app;
            }
        }
        return {};
    }
    // Every object below root, breadth first, at most `limit` of them.
    std::vector<Node> Walk(const AccessibleRef& root, int limit) {
        std::vector<Node> found;
        // Each entry carries its parent's name. For A with children B and C, the queue goes from
        // (A, "") to (B, "A"), (C, "A"). The root itself is therefore part of the result.
        QList<std::pair<AccessibleRef, QString>> queue{{root, QString()}};
        // Visited objects are not remembered, so the limit is also what ends the walk if the tree
        // refers back to itself.
        while (!queue.isEmpty() && int(found.size()) < limit) {
            const auto [node, parent] = queue.takeFirst();
            found.push_back({RoleName(node), Name(node), parent});
            for (const AccessibleRef& child : Children(node)) {
                // found.back() is still the node just taken, so its name is not requested again.
                // An unnamed node passes on an empty name, not that of its own parent.
                queue.append({child, found.back().name});
            }
        }
        return found;
    }

private:
    QDBusMessage Call(const AccessibleRef& node, const char* interface, const char* method,
                      const QVariantList& args = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path.path(), interface, method);
        call.setArguments(args);
        // Blocks for at most kReplyMs. An error or timeout comes back as an error message, which
        // the callers' QDBusReply reports as invalid.
        return a11y.call(call, QDBus::Block, kReplyMs);
    }

    QDBusConnection a11y{QString()};
};

TEST_F(X11FrameTest, TheColourPickersArePushButtonsNamedByTheirToolTips) {
    AccessibilityTree tree(QString::fromStdString(bus->Line()));
    AccessibleRef app;
    ASSERT_TRUE(WaitFor([&] { return !(app = tree.Application("iconwright")).service.isEmpty(); }, 15000))
        << "Iconwright never joined the accessibility bus";
    // A multiset, so that two buttons with the same name count as 2 and fail the check for exactly
    // one.
    std::multiset<QString> buttons;
    int unnamedFillers = 0;
    for (const AccessibilityTree::Node& node : tree.Walk(app, 3000)) {
        // Keeps direct children only: an object deeper down carries the name of its nearest parent
        // instead.
        if (node.parent != "Select drawing parameter") {
            continue;
        }
        if (node.role == "push button") {
            buttons.insert(node.name);
        }
        // The condition adds 1 for a filler without a name and 0 for anything else.
        unnamedFillers += node.role == "filler" && node.name.isEmpty();
    }
    for (const char* picker : {"Line colour", "Fill colour", "Background colour"}) {
        EXPECT_EQ(buttons.count(picker), 1u) << picker;
    }
    EXPECT_EQ(unnamedFillers, 0);
}

} // namespace
