#pragma once

class PoolStateNotify;

// A unit of work for the ThreadPool. The pool calls OnBegin, Run and OnEnd on one worker thread; a task
// made with autoDelete true is then given OnAutoDelete and deleted by the pool, any other stays the caller's.
class Task {
public:
    // `autoDelete`: the pool deletes the task after it ran; default false.
    explicit Task(bool autoDelete = false);
    Task(const Task& other);
    Task& operator=(const Task& other);
    virtual ~Task();

    // Called on the worker thread before Run; does nothing by default.
    virtual void OnBegin();
    // Called on the worker thread after Run; does nothing by default.
    virtual void OnEnd();
    // Called just before the pool deletes an auto-delete task; does nothing by default.
    virtual void OnAutoDelete();
    // Does the work on a worker thread; the result is the task's own.
    virtual unsigned long Run(PoolStateNotify* notify) = 0;

    // True when the pool deletes the task after it ran.
    bool IsAutoDelete() const { return autoDelete; }

private:
    bool autoDelete;
};
