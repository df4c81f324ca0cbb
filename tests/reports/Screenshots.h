#pragma once

#include "foundation/preview/frmReport.h"
#include "platform/report/ReportPainter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QTest>

// Pictures for a person to look at, on top of a report fixture: set VP_SCREENSHOT_DIR and run
// under a real display (xvfb-run). Without it the tests skip.
template <class Fixture>
class Screenshots : public Fixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
            GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
        m_out = QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR"));
    }

    ~Screenshots() override { frmReport::setShowHook({}); }

    // Every preview shown from now on is grabbed at the given size into the file.
    void grabPreview(const QString& file, QSize size)
    {
        frmReport::setShowHook([this, file, size](frmReport& preview, bool) {
            preview.resize(size);
            preview.show();
            QTest::qWait(300);
            preview.grab().save(m_out.filePath(file));
        });
    }

    // The first page of the document drawn at pixelsPerTwip (0.1 is about 144 dots an inch)
    // into the file, for a closer look than the preview gives.
    void savePage(const ReportDocument& doc, const QString& file, double pixelsPerTwip = 0.1)
    {
        ASSERT_GT(doc.pageCount(), 0);
        QImage page(int(doc.pages[0].width * pixelsPerTwip), int(doc.pages[0].height * pixelsPerTwip), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(pixelsPerTwip, pixelsPerTwip);
        ReportPainter::paintPage(painter, doc, 0);
        painter.end();
        page.save(m_out.filePath(file));
    }

    QDir m_out;
};
