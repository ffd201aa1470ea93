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

  QLabel* lblEmulators;
  QListWidget* lstEmulators;
  QPushButton* cmdAdd;
  QPushButton* cmdDelete;
  QPushButton* cmdEdit;
  QGroupBox* fraOptions;
  QLabel* lblName;
  QLineEdit* txtName;
  QLabel* lblCtrlr;
  QLineEdit* txtCtrlr;
  QLabel* lblCpos;
  QLineEdit* txtCpos;
  QLabel* lblCards;
  QLineEdit* txtCards;
  QPushButton* cmdSavePathFile;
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
