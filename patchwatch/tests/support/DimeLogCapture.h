/*
 * Attaches an appender to a log4cpp category and gathers its messages in memory for tests to
 * search. Logging threads append under the same mutex that readers take, and readers work on
 * copies, so a worker may log while a test looks.
 */
#pragma once

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/LoggingEvent.hh>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Records every message of the "dime" category at info priority while it lives.
class DimeLogCapture {
public:
    DimeLogCapture() : category(log4cpp::Category::getInstance("dime")) {
        // The category filters by its own priority first, so info messages would not reach the
        // appender under a stricter setting.
        category.setPriority(log4cpp::Priority::INFO);
        appender = new Appender(*this);
        category.addAppender(appender);
    }
    // The appender was added by pointer, which gives it to the category; removing it also deletes
    // it, so there is no delete here.
    ~DimeLogCapture() { category.removeAppender(appender); }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex);
        return lines;
    }
    bool Has(const std::string& line) const {
        auto all = Lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    class Appender : public log4cpp::AppenderSkeleton {
    public:
        explicit Appender(DimeLogCapture& ownerArg) : AppenderSkeleton("capture"), owner(ownerArg) {}
        void close() override {}
        bool requiresLayout() const override { return false; }
        void setLayout(log4cpp::Layout*) override {}

    protected:
        void _append(const log4cpp::LoggingEvent& event) override {
            // In log4cpp a smaller number is more urgent, so this keeps info, warnings and errors
            // and drops debug output.
            if (event.priority <= log4cpp::Priority::INFO) {
                std::lock_guard lock(owner.mutex);
                owner.lines.push_back(event.message);
            }
        }

    private:
        DimeLogCapture& owner;
    };

    log4cpp::Category& category;
    Appender* appender = nullptr;
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace testsupport
