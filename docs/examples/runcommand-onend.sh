#!/bin/sh
# RetroPie: /opt/retropie/configs/all/runcommand-onend.sh, run after every
# game: ends the viewer that runcommand-onstart.sh started (nothing happens
# when none runs).
"${CABRIVO:-cabrivo}" -quit
