// A LOVE 11.4 game ("love", Debian's package) written for a comparison: conf.lua with the window size and
// vertical sync off, and main.lua with a main loop that does what LOVE's default loop does except its
// 1 ms sleep per frame, so the peer runs as fast as it can, as the engine does. An error in the game prints
// "LOVE ERROR <message>" and ends the program instead of showing LOVE's error screen until it is closed.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace KestrinBench {

// `game` is the rest of main.lua (love.load, love.update, love.draw as the comparison needs).
inline void WriteLoveGame(const std::filesystem::path& folder, int width, int height, const std::string& game)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "conf.lua") << "function love.conf(t)\n"
                                          "  t.window.width = "
                                       << width
                                       << "\n"
                                          "  t.window.height = "
                                       << height
                                       << "\n"
                                          "  t.window.vsync = 0\n"
                                          "  t.modules.audio = false\n"
                                          "  t.modules.sound = false\n"
                                          "end\n";
    std::ofstream(folder / "main.lua") << "function love.errorhandler(message)\n"
                                          "  print('LOVE ERROR ' .. tostring(message))\n"
                                          "  io.stdout:flush()\n"
                                          "end\n"
                                          "function love.run()\n"
                                          "  if love.load then love.load(arg) end\n"
                                          "  if love.timer then love.timer.step() end\n"
                                          "  local dt = 0\n"
                                          "  return function()\n"
                                          "    love.event.pump()\n"
                                          "    for name, a, b, c, d, e, f in love.event.poll() do\n"
                                          "      if name == 'quit' then return a or 0 end\n"
                                          "      love.handlers[name](a, b, c, d, e, f)\n"
                                          "    end\n"
                                          "    dt = love.timer.step()\n"
                                          "    if love.update then love.update(dt) end\n"
                                          "    if love.graphics.isActive() then\n"
                                          "      love.graphics.origin()\n"
                                          "      love.graphics.clear(love.graphics.getBackgroundColor())\n"
                                          "      if love.draw then love.draw() end\n"
                                          "      love.graphics.present()\n"
                                          "    end\n"
                                          "    if love.presented then love.presented() end\n"
                                          "  end\n"
                                          "end\n"
                                       << game;
}

} // namespace KestrinBench
