#pragma once

#include "platform/db/Dao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh database file with a small ledger: accounts, transactions with their lines (deleting
// a transaction deletes its lines), members and pledges.
class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // All rows of a query as text, one string per row, fields joined by "|" (Null as "<null>").
    QStringList rows(const QString& sql, const QVariantList& parameters = {});
    // The single value of a query.
    QVariant scalar(const QString& sql);
    // Runs and returns the DaoError number (0 when it succeeds).
    int errorOf(const std::function<void()>& f);

    QString path() const { return m_dir.filePath(QStringLiteral("test.vdb")); }

    QTemporaryDir m_dir;
    std::shared_ptr<Workspace> ws;
    std::shared_ptr<Database> db;
};

QString fieldText(const QVariant& v);
