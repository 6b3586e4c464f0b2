/*
 * Gives Task its empty hooks, so a derived class has to supply only Run.
 */
#include "workyard/Task.h"

Task::Task(bool autoDeleteArg) : autoDelete(autoDeleteArg) {}

Task::Task(const Task& other) = default;

Task& Task::operator=(const Task& other) = default;

Task::~Task() = default;

void Task::OnBegin() {}

void Task::OnEnd() {}

void Task::OnAutoDelete() {}
