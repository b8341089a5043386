#pragma once
// Reading a written workbook back with an independent reader (openpyxl, through
// xlsx_dump.py) for the export tests.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

struct XlsxSheet {
  QString name;
  QJsonObject cells;
  QJsonArray widths;
  QJsonObject rows;
  double defaultRowHeight = 0;
  QString selection;

  QJsonObject Cell(const QString& at) const { return cells.value(at).toObject(); }
  // Null for an empty cell.
  QVariant Value(const QString& at) const {
    const QJsonValue v = Cell(at).value("v");
    return v.isNull() || v.isUndefined() ? QVariant() : v.toVariant();
  }
  QString Fill(const QString& at) const { return Cell(at).value("fill").toString(); }
  // "left,top,right,bottom", "-" for no line.
  QString Borders(const QString& at) const {
    const QString b = Cell(at).value("b").toString();
    return b.isEmpty() ? QStringLiteral("-,-,-,-") : b;
  }
  QString Align(const QString& at) const { return Cell(at).value("h").toString(); }
  double FontSize(const QString& at) const { return Cell(at).value("sz").toDouble(); }
  double Width(int col) const {
    for (const QJsonValue& w : widths) {
      const QJsonArray g = w.toArray();
      if (g[0].toInt() <= col && col <= g[1].toInt()) return g[2].toDouble();
    }
    return 0;
  }
  double Height(int row) const {
    const QJsonValue h = rows.value(QString::number(row));
    return h.isUndefined() ? defaultRowHeight : h.toDouble();
  }
};

struct XlsxBook {
  QString error;  // empty when read
  QList<XlsxSheet> sheets;
  QString active;
  int cellFormats = 0;

  QStringList Names() const {
    QStringList n;
    for (const XlsxSheet& s : sheets) n << s.name;
    return n;
  }
  const XlsxSheet& Sheet(int i = 0) const { return sheets.at(i); }
};

inline XlsxBook ReadXlsx(const QString& path) {
  XlsxBook book;
  QProcess p;
  p.start(QStringLiteral(TALVO_PYTHON3), {QStringLiteral(TALVO_XLSX_DUMP), path});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    book.error = QStringLiteral("reader failed: ") + QString::fromUtf8(p.readAllStandardError());
    return book;
  }
  const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  for (const QJsonValue& v : root.value("sheets").toArray()) {
    const QJsonObject o = v.toObject();
    XlsxSheet s;
    s.name = o.value("name").toString();
    s.cells = o.value("cells").toObject();
    s.widths = o.value("widths").toArray();
    s.rows = o.value("rows").toObject();
    s.defaultRowHeight = o.value("defaultRowHeight").toDouble();
    s.selection = o.value("selection").toString();
    book.sheets << s;
  }
  book.active = root.value("active").toString();
  book.cellFormats = root.value("cellFormats").toInt();
  if (book.sheets.isEmpty()) book.error = QStringLiteral("no sheets");
  return book;
}

// How a ColumnWidth in characters is stored in the file (the default font's 7-pixel digit
// and its 5 pixels of padding, in 1/256 of a character).
inline double FileWidth(double chars) {
  const int pixels = int(chars * 7 + 0.5) + 5;
  return int(pixels * 256 / 7) / 256.0;
}

// "AA" for 27.
inline QString Col(int n) {
  QString s;
  for (; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
  return s;
}
inline QString At(int col, int row) { return Col(col) + QString::number(row); }
