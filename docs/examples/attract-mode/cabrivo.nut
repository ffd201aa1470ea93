// Attract-Mode plug-in: plugins/Cabrivo/plugin.nut. Every time the selection
// settles on a game, the running viewer (on a second screen) shows its panel:
// the first call starts it, later calls hand it the new game and end at once.
// Attract-Mode's own X window is handed over with -setfocus, so the keys stay
// with the front end while the panel shows (its id from xdotool, asked once).
class UserConfig {
  </ label="Position", help="x,y,w,h of the panel in screen pixels", order=1 />
  position = "1920,0,1280,1024";
}

local config = fe.get_config();
local frontEndWindow = "";

function cabrivo_window_id(line) {
  if (frontEndWindow == "") frontEndWindow = strip(line);
}

fe.add_transition_callback("cabrivo_transition");
function cabrivo_transition(ttype, var, ttime) {
  if (ttype == Transition.StartLayout && frontEndWindow == "")
    fe.plugin_command("xdotool", "getactivewindow", "cabrivo_window_id");
  if (ttype == Transition.EndNavigation || ttype == Transition.StartLayout) {
    local focus = frontEndWindow == "" ? "" : " -setfocus " + frontEndWindow;
    fe.plugin_command_bg("cabrivo", fe.game_info(Info.Name) + " -position " + config["position"] + focus);
  }
  return false;
}
