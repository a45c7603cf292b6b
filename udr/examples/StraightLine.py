# An example user-defined report (File > New User-Defined Report): a straight line through the
# origin whose slope is a control on the document's page.
import vht

# Controls are declared first; after the first run they show on the document's page, and the
# values entered there come back here on the next run.
vht.control("main").add_numeric(id="slope", label="Slope", value=2.0)
vht.control.done()
slope = vht.control.getvalue("slope")

x = [0.0, 0.5, 1.0, 1.5, 2.0]
y = [slope * value for value in x]

# Each output becomes a page of the report.
vht.graph("Straight line", xlabel="x", ylabel="y").add("y = slope x", x, y)
vht.table("Points").addtable("Points").addcolumn("x", x).addcolumn("y", y)
vht.summary("Fit").add("Line", ["Slope"], [slope])
