-- The hot-fix package's entry type. The game calls InstanceClass.StaticFunTest once,
-- a second after the package has loaded; it greets through the game's log and shows
-- which game settings a package can read.
HotFix_Project = HotFix_Project or {}

local InstanceClass = {}
HotFix_Project.InstanceClass = InstanceClass

function InstanceClass.StaticFunTest()
  local language = Game.setting("Language") or "?"
  Game.log("你好, Vazurur! 热更脚本已运行 (语言 " .. language .. ")")
end

return InstanceClass
