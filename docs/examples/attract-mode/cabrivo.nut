// Attract-Mode plug-in: plugins/Cabrivo/plugin.nut. Every time the selection
// settles on a game, the running viewer (on a second screen) shows its panel:
// the first call starts it, later calls hand it the new game and end at once.
class UserConfig {
  </ label="Position", help="x,y,w,h of the panel in screen pixels", order=1 />
  position = "1920,0,1280,1024";
}

local config = fe.get_config();

fe.add_transition_callback("cabrivo_transition");
function cabrivo_transition(ttype, var, ttime) {
  if (ttype == Transition.EndNavigation || ttype == Transition.StartLayout)
    fe.plugin_command_bg("cabrivo", fe.game_info(Info.Name) + " -position " + config["position"]);
  return false;
}
