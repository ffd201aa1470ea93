/*
 * Declares the object that carries out the fill's steps on a viewer window, with the panel those
 * steps share kept inside it.
 */
#pragma once
// The fill's steps as the viewer window carries them out.
#include <QTimer>
#include <QWidget>

#include "viewer/fill.h"

namespace cabrivo {

struct Context;

class ViewerFill : public FillSteps {
 public:
  ViewerFill(Context& ctx, QWidget& viewer, QTimer& timer1, QTimer& scrollTimer);

  void StopTimers() override;
  void RefuseFirstRun() override;
  void LoadLayout(const std::string& name) override;
  void LoadLights(const std::string& name) override;
  void ParseCtrlr() override;
  Panel& panel() override { return panel_; }
  void StartScrolling() override;
  void PrintPicture(const FillChoice& choice) override;
  void StartListening() override;
  void ClearDrawing() override;
  void NextScreen() override;

  // One timSCroll tick.
  void Scroll();

 private:
  // Held by reference, so the context, the window and both timers must outlive this object.
  Context& ctx_;
  QWidget& viewer_;
  QTimer& timer1_;
  QTimer& scrollTimer_;
  // panel() hands this out by reference, so a caller's changes are what Scroll and PrintPicture
  // work on.
  Panel panel_;
};

}  // namespace cabrivo
