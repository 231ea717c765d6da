local list = {}
for i = 1, 200000 do
  list[#list + 1] = "item" .. i
end
local text = table.concat(list, "\n") .. "\n"
print(#text)
