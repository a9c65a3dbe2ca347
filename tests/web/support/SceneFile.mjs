// Reading the game's scene files from a test: the paths of the objects that carry a component
// type, in the scene itself or in the templates its instances bring.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const ASSETS = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..", "assets");

function readJson(file) {
  return JSON.parse(readFileSync(file, "utf8"));
}

// Paths ("/Foods/Steak") of the objects of scene `name` ("MealOrdering") with a component `type`.
export function pathsWithComponent(name, type) {
  const found = [];
  const visit = (object, parent) => {
    const template = object.instance ? readJson(join(ASSETS, "templates", `${object.instance}.json`)) : {};
    const path = `${parent}/${object.name ?? template.name}`;
    const components = [...(template.components ?? []), ...(object.components ?? [])];
    if (components.some((c) => c.type === type)) found.push(path);
    for (const child of [...(template.children ?? []), ...(object.children ?? [])]) visit(child, path);
  };
  for (const object of readJson(join(ASSETS, "scenes", `${name}.json`)).objects) visit(object, "");
  return found;
}
