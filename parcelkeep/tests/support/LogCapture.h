#pragma once

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>

#include <mutex>
#include <string>
#include <vector>

namespace support {

// Collects the messages logged to one log4cpp category (at info and above) while it lives. A message
// logged at another priority than info is collected with that priority's name in front, "[WARN] ...".
class LogCapture {
public:
    explicit LogCapture(const std::string& categoryName = "gateway")
        : category(log4cpp::Category::getInstance(categoryName)), appender(new Appender(*this)) {
        previous = category.getPriority();
        category.setPriority(log4cpp::Priority::INFO);
        category.addAppender(appender); // the category owns and deletes it
    }
    ~LogCapture() {
        category.removeAppender(appender);
        category.setPriority(previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex);
        return lines;
    }
    // True when any captured line contains `text`.
    bool Contains(const std::string& text) const {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    struct Appender : log4cpp::AppenderSkeleton {
        LogCapture& owner;
        explicit Appender(LogCapture& capture) : AppenderSkeleton("capture"), owner(capture) {}
        void _append(const log4cpp::LoggingEvent& event) override {
            std::lock_guard lock(owner.mutex);
            std::string line = event.message;
            if (event.priority != log4cpp::Priority::INFO)
                line = "[" + log4cpp::Priority::getPriorityName(event.priority) + "] " + line;
            owner.lines.push_back(line);
        }
        bool reopen() override { return true; }
        void close() override {}
        bool requiresLayout() const override { return false; }
        void setLayout(log4cpp::Layout* layout) override { delete layout; }
    };

    log4cpp::Category& category;
    Appender* appender;
    log4cpp::Priority::Value previous;
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace support
