#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTest>
#include <utility>

// Helpers of the record fixtures: one full reply per model, where every field the model reads gets its own value,
// so that a key read into the wrong field, or not read at all, fails.
namespace ModelFixture {

template <class Model>
using TextFields = QList<std::pair<QString, QString Model::*>>;
template <class Model>
using DateFields = QList<std::pair<QString, QDateTime Model::*>>;

// A distinct date per key: the n-th key is on day n of March 2016.
QString dateText(int n);

// The object as the reply decoder gives it: numbers and booleans as text.
QJsonObject decoded(const QJsonObject &object);

// Puts a text per text key ("<key>-value") and a date per date key into the object.
template <class Model>
void fill(QJsonObject &object, const TextFields<Model> &texts, const DateFields<Model> &dates)
{
    for (const auto &[key, field] : texts)
        object.insert(key, key + QStringLiteral("-value"));
    int day = 1;
    for (const auto &[key, field] : dates)
        object.insert(key, dateText(day++));
}

// Whether every field holds the value of its key.
template <class Model>
void verify(const Model &model, const TextFields<Model> &texts, const DateFields<Model> &dates)
{
    for (const auto &[key, field] : texts)
        QCOMPARE(model.*field, key + QStringLiteral("-value"));
    int day = 1;
    for (const auto &[key, field] : dates)
        QCOMPARE((model.*field).date(), QDate(2016, 3, day++));
}

} // namespace ModelFixture
