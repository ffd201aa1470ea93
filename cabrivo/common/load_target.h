#pragma once
// Where a layout or light file is loaded for.
namespace cabrivo {

enum class LoadTarget {
  kViewer,  // the viewer: the panel is built and the lamps set
  kEditor,  // the layout and light editors: only the records are filled
};

}  // namespace cabrivo
