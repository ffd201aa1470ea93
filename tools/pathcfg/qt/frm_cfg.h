#pragma once
// frmCfg: lists the path files of the emulators without a plug-in and adds,
// edits and deletes them. Browsing mode enables the list, editing mode the
// frame with the four boxes.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

namespace cabrivo::pathcfg {

class FrmCfg : public QWidget {
 public:
  // `folder` is the folder that holds the path files (the program's own).
  explicit FrmCfg(std::filesystem::path folder);

  void refreshCfgs();
  void ClearData();
  void OpenOptions();
  // Writes the boxes to the Name's file. An empty Name writes nothing. Returns
  // false, after telling the user, when the file could not be written.
  bool SaveOptions();

  bool IsEditing() const { return editing_; }

  QLabel* Label1;
  QListWidget* List1;
  QPushButton* cmdAdd;
  QPushButton* Command1;  // "&Delete"
  QPushButton* cmdEdit;
  QGroupBox* fraOptions;
  QLabel* Label5;
  QLineEdit* txtName;
  QLabel* Label2;
  QLineEdit* txtCtrlr;
  QLabel* Label3;
  QLineEdit* txtCpos;
  QLabel* Label4;
  QLineEdit* txtCards;
  QPushButton* cmdSave;
  QPushButton* cmdCancel;

 private:
  void SetEditing(bool editing);
  std::optional<std::string> SelectedName() const;
  void Add();
  void Edit();
  void Save();
  void Cancel();
  void Delete();

  std::filesystem::path folder_;
  bool editing_ = false;
};

}  // namespace cabrivo::pathcfg
