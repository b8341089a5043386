#pragma once
// TPelVersionInfo: reads the string table of the program's version resource and offers its
// ten standard strings. A string the table lacks reads as its own key name; without a
// version resource the strings keep what they had (empty at creation).

#include <QObject>
#include <QString>

enum TVersionType {
  vtCompanyName,
  vtFileDescription,
  vtFileVersion,
  vtInternalName,
  vtLegalCopyright,
  vtLegalTradeMark,
  vtOriginalFileName,
  vtProductName,
  vtProductVersion,
  vtComments
};

class TPelVersionInfo : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString CompanyName READ CompanyName)
  Q_PROPERTY(QString FileDescription READ FileDescription)
  Q_PROPERTY(QString FileVersion READ FileVersion)
  Q_PROPERTY(QString InternalName READ InternalName)
  Q_PROPERTY(QString LegalCopyRight READ LegalCopyRight)
  Q_PROPERTY(QString LegalTradeMark READ LegalTradeMark)
  Q_PROPERTY(QString OriginalFileName READ OriginalFileName)
  Q_PROPERTY(QString ProductName READ ProductName)
  Q_PROPERTY(QString ProductVersion READ ProductVersion)
  Q_PROPERTY(QString Comments READ Comments)
  Q_PROPERTY(QString Lang READ Lang WRITE SetLang)

public:
  static constexpr int kStringCount = 10;
  // The resource's key names, in TVersionType order.
  static const char* const kKeyNames[kStringCount];

  explicit TPelVersionInfo(QObject* owner = nullptr);

  QString VersionStrings[kStringCount];

  // Reads all ten strings from the table of Lang.
  virtual void ReadVersionInfo();
  virtual QString GetVersionString(TVersionType index) const;

  QString Lang() const { return lang_; }
  // Keeps the first eight characters and reads the strings again, even when unchanged.
  void SetLang(const QString& lang);

  QString CompanyName() const { return GetVersionString(vtCompanyName); }
  QString FileDescription() const { return GetVersionString(vtFileDescription); }
  QString FileVersion() const { return GetVersionString(vtFileVersion); }
  QString InternalName() const { return GetVersionString(vtInternalName); }
  QString LegalCopyRight() const { return GetVersionString(vtLegalCopyright); }
  QString LegalTradeMark() const { return GetVersionString(vtLegalTradeMark); }
  QString OriginalFileName() const { return GetVersionString(vtOriginalFileName); }
  QString ProductName() const { return GetVersionString(vtProductName); }
  QString ProductVersion() const { return GetVersionString(vtProductVersion); }
  QString Comments() const { return GetVersionString(vtComments); }

private:
  QString lang_;
};
