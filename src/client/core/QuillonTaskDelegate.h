#pragma once

#include "client/core/Quillon.h"

#include <QObject>
#include <QPointer>

// Follows one task: progress, pin checks and, at the end, decoding with the task's own decoder.
class QuillonTaskDelegate : public QObject
{
    Q_OBJECT
public:
    QuillonTaskDelegate(Quillon *manager, DataTask *task, Quillon::CompletionHandler completionHandler);

    void setUploadProgressBlock(const ProgressBlock &block) { m_uploadProgressBlock = block; }
    void setDownloadProgressBlock(const ProgressBlock &block) { m_downloadProgressBlock = block; }

private:
    void checkPin();
    void recordResponse();
    void didComplete();

    QPointer<Quillon> m_manager;
    DataTask *m_task;
    Quillon::CompletionHandler m_completionHandler;
    ProgressBlock m_uploadProgressBlock;
    ProgressBlock m_downloadProgressBlock;
    bool m_pinFailed = false;
};
